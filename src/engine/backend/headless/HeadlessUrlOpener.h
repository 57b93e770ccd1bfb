// The headless link opener: opens nothing and keeps each link it was handed, in order.
#pragma once

#include <string>
#include <vector>

#include "engine/app/UrlOpener.h"

class HeadlessUrlOpener : public UrlOpener {
 public:
  void Open(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};
