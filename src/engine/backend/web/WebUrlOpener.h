// Links in a browser open in a new tab, through the page.
#pragma once

#include "engine/app/UrlOpener.h"
#include "engine/backend/web/WebImports.h"

class WebUrlOpener : public UrlOpener {
 public:
  void Open(const std::string& url) override {
    if (CheckOpenable(url)) chipfall_web_open_link(url.c_str());
  }
};
