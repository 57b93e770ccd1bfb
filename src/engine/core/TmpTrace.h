/*
 * Prints labelled marks to stderr with monotonic milliseconds counted from the first mark.
 */
#pragma once
#include <cstdio>
#include <time.h>
inline double TmpNow() { timespec t; clock_gettime(CLOCK_MONOTONIC, &t); return t.tv_sec * 1e3 + t.tv_nsec / 1e6; }
inline void TmpMark(const char* what) {
  static double start = TmpNow();
  std::fprintf(stderr, "TMP %7.1f %s\n", TmpNow() - start, what);
}
