// The difficulty chart: win rate of each bot by level as lines over pale three-star bars, the level numbers
// with the mechanic each brings in, relief and hard levels marked.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Curve.h"

namespace {
// Per bot: line and bar colours (the bars the same hue, pale).
struct BotStyle {
  const char* line;
  const char* bar;
};
constexpr BotStyle kStyles[] = {{"#1f5fa8", "#bcd3ee"}, {"#d0632a", "#f6d2bd"}, {"#4b8a3c", "#cfe5c7"}};

constexpr int kLeft = 56, kTop = 64, kPlotHeight = 300, kStep = 22, kLabelSpace = 150, kRight = 24;

std::string Fixed(double v, int decimals = 1) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  return buffer;
}

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

double X(size_t i) { return kLeft + kStep * (static_cast<double>(i) + 0.5); }
double Y(double rate) { return kTop + kPlotHeight * (1 - rate); }
}  // namespace

void MarkReliefAndHard(CurveReport& report, size_t botIndex) {
  std::vector<CurveLevel>& levels = report.levels;
  // Clearly easier (harder) than both neighbours: above (below) each of them, and by at least 10 points
  // against the mean of the levels up to two either side.
  constexpr double kMargin = 0.10;
  for (size_t i = 0; i < levels.size(); ++i) {
    if (botIndex >= levels[i].bots.size()) return;
    double rate = levels[i].bots[botIndex].winRate, sum = 0;
    int n = 0;
    bool above = true, below = true;
    for (size_t j = i >= 2 ? i - 2 : 0; j <= i + 2 && j < levels.size(); ++j) {
      if (j == i) continue;
      double other = levels[j].bots[botIndex].winRate;
      sum += other;
      ++n;
      if (j + 1 == i || j == i + 1) {
        above = above && rate > other;
        below = below && rate < other;
      }
    }
    if (!n) continue;
    levels[i].relief = above && rate >= sum / n + kMargin;
    levels[i].hard = below && rate <= sum / n - kMargin;
  }
}

std::string CurveSvg(const CurveReport& report) {
  const size_t count = report.levels.size(), bots = report.bots.size();
  // Wide enough for the legend even for a few levels.
  const int width = std::max(760, kLeft + kStep * static_cast<int>(count) + kRight);
  const int height = kTop + kPlotHeight + kLabelSpace + 24;
  std::string s;
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
       std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) +
       "\" font-family=\"sans-serif\">\n";
  s += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  s += "<text x=\"" + std::to_string(kLeft) + "\" y=\"24\" font-size=\"16\" font-weight=\"bold\" fill=\"#222\">" +
       "Win rate by level, " + std::to_string(report.runs) + " runs of each bot from seed " +
       std::to_string(report.seed) + "</text>\n";

  // Legend: lines for win rates, bars for three-star shares, the marks.
  double lx = kLeft;
  for (size_t b = 0; b < bots; ++b) {
    const BotStyle& st = kStyles[b % std::size(kStyles)];
    s += "<line x1=\"" + Fixed(lx) + "\" y1=\"42\" x2=\"" + Fixed(lx + 20) + "\" y2=\"42\" stroke=\"" + st.line +
         "\" stroke-width=\"2.5\"/>\n";
    s += "<text x=\"" + Fixed(lx + 26) + "\" y=\"46\" font-size=\"12\" fill=\"#222\">" + Escape(report.bots[b]) +
         " bot: win rate</text>\n";
    lx += 150;
    s += "<rect x=\"" + Fixed(lx) + "\" y=\"36\" width=\"12\" height=\"12\" fill=\"" + st.bar + "\"/>\n";
    s += "<text x=\"" + Fixed(lx + 18) + "\" y=\"46\" font-size=\"12\" fill=\"#222\">three stars</text>\n";
    lx += 100;
  }
  s += "<text x=\"" + Fixed(lx) + "\" y=\"46\" font-size=\"12\" fill=\"#2b7a2b\">&#9650; relief</text>\n";
  s += "<text x=\"" + Fixed(lx + 64) + "\" y=\"46\" font-size=\"12\" fill=\"#b02020\">&#9660; hard</text>\n";

  // Grid every 20 points, and the floor every level must clear with the best bot.
  for (int p = 0; p <= 100; p += 20) {
    double y = Y(p / 100.0);
    s += "<line x1=\"" + std::to_string(kLeft) + "\" y1=\"" + Fixed(y) + "\" x2=\"" + std::to_string(width - kRight) +
         "\" y2=\"" + Fixed(y) + "\" stroke=\"#e4e4e4\"/>\n";
    s += "<text x=\"" + std::to_string(kLeft - 6) + "\" y=\"" + Fixed(y + 4) +
         "\" font-size=\"11\" text-anchor=\"end\" fill=\"#555\">" + std::to_string(p) + " %</text>\n";
  }
  s += "<line x1=\"" + std::to_string(kLeft) + "\" y1=\"" + Fixed(Y(0.35)) + "\" x2=\"" +
       std::to_string(width - kRight) + "\" y2=\"" + Fixed(Y(0.35)) +
       "\" stroke=\"#999\" stroke-dasharray=\"5 4\"/>\n";
  s += "<text x=\"" + std::to_string(width - kRight) + "\" y=\"" + Fixed(Y(0.35) - 4) +
       "\" font-size=\"10\" text-anchor=\"end\" fill=\"#777\">35 %: winnable</text>\n";

  // Three-star bars side by side under the lines.
  const double barWidth = (kStep - 4.0) / static_cast<double>(std::max<size_t>(bots, 1));
  for (size_t i = 0; i < count; ++i)
    for (size_t b = 0; b < bots; ++b) {
      double share = report.levels[i].bots[b].threeStarShare;
      double x = X(i) - (kStep - 4.0) / 2 + barWidth * static_cast<double>(b);
      s += "<rect x=\"" + Fixed(x) + "\" y=\"" + Fixed(Y(share)) + "\" width=\"" + Fixed(barWidth) + "\" height=\"" +
           Fixed(kPlotHeight * share) + "\" fill=\"" + kStyles[b % std::size(kStyles)].bar + "\"/>\n";
    }

  for (size_t b = 0; b < bots; ++b) {
    const BotStyle& st = kStyles[b % std::size(kStyles)];
    std::string points;
    for (size_t i = 0; i < count; ++i)
      points += (i ? " " : "") + Fixed(X(i)) + "," + Fixed(Y(report.levels[i].bots[b].winRate));
    s += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + st.line +
         "\" stroke-width=\"2\" stroke-linejoin=\"round\"/>\n";
    for (size_t i = 0; i < count; ++i)
      s += "<circle cx=\"" + Fixed(X(i)) + "\" cy=\"" + Fixed(Y(report.levels[i].bots[b].winRate)) +
           "\" r=\"2.5\" fill=\"" + st.line + "\"/>\n";
  }

  // Under each level: relief or hard mark, the number, and the mechanic it brings in (grey: what it combines).
  const double base = kTop + kPlotHeight;
  for (size_t i = 0; i < count; ++i) {
    const CurveLevel& l = report.levels[i];
    if (l.relief || l.hard)
      s += "<text x=\"" + Fixed(X(i)) + "\" y=\"" + Fixed(base + 12) + "\" font-size=\"10\" text-anchor=\"middle\" fill=\"" +
           (l.relief ? "#2b7a2b\">&#9650;" : "#b02020\">&#9660;") + "</text>\n";
    s += "<text x=\"" + Fixed(X(i)) + "\" y=\"" + Fixed(base + 25) +
         "\" font-size=\"11\" text-anchor=\"middle\" fill=\"#222\">" + std::to_string(l.number) + "</text>\n";
    s += "<text transform=\"translate(" + Fixed(X(i) + 3) + "," + Fixed(base + 32) +
         ") rotate(-60)\" font-size=\"10\" text-anchor=\"end\" fill=\"" + (l.mechanic.isNew ? "#222" : "#999") +
         "\"" + (l.mechanic.isNew ? " font-weight=\"bold\"" : "") + ">" + Escape(l.mechanic.text) + "</text>\n";
  }
  s += "<text x=\"" + std::to_string(kLeft) + "\" y=\"" + std::to_string(height - 8) +
       "\" font-size=\"11\" fill=\"#555\">Under each level: the mechanic it brings in (bold), or the two it "
       "combines that came in last (grey).</text>\n";
  s += "</svg>\n";
  return s;
}
