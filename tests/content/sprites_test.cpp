// The sprite pictures: every name the content shows has its SVG, every SVG is a name of the list, and each
// one is a self-contained, square, plain SVG that the game's start-up rasteriser draws quickly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "XmlTree.h"
#include "board/ContentAssistant.h"
#include "content/ContentDir.h"
#include "content/GameScene.h"
#include "content/SpriteNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "pieces/Block.h"
#include "pieces/Jelly.h"
#include "ui/MuteIcon.h"

namespace fs = std::filesystem;

namespace {

fs::path SpriteDir() { return fs::path(ContentDir()) / "sprites"; }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<double> Numbers(const std::string& list) {
  std::string spaced = list;
  std::replace(spaced.begin(), spaced.end(), ',', ' ');
  std::istringstream in(spaced);
  std::vector<double> out;
  for (double v; in >> v;) out.push_back(v);
  if (!in.eof()) out.clear();  // something that is not a number
  return out;
}

// Elements the rasteriser would draw slowly, with fonts, or from outside the file.
const std::set<std::string> forbiddenElements = {"text",   "tspan", "textPath", "image", "foreignObject",
                                                 "script", "style", "filter",   "font",  "font-face"};

// What is wrong with an SVG file's text; empty when it is fine.
std::vector<std::string> SvgProblems(std::string_view text) {
  XmlParse parsed = XmlReader::Parse(text);
  if (!parsed.root) return {"not well-formed XML: " + parsed.error};
  const XmlElement& root = *parsed.root;
  std::vector<std::string> problems;
  if (root.name != "svg") problems.push_back("the root element is <" + root.name + ">, not <svg>");
  const std::string* ns = root.Attribute("xmlns");
  if (!ns || *ns != "http://www.w3.org/2000/svg") problems.push_back("the root lacks the SVG namespace");
  const std::string* viewBox = root.Attribute("viewBox");
  std::vector<double> box = viewBox ? Numbers(*viewBox) : std::vector<double>{};
  if (box.size() != 4 || box[2] <= 0 || box[2] != box[3]) problems.push_back("the viewBox is missing or not square");

  std::set<std::string> ids;
  std::vector<std::string> references;  // ids named by url(#...) and href="#..."
  std::function<void(const XmlElement&)> walk = [&](const XmlElement& e) {
    if (forbiddenElements.count(e.name)) problems.push_back("<" + e.name + "> is not allowed");
    for (const auto& [key, value] : e.attributes) {
      if (key == "id") ids.insert(value);
      if (key == "href" || key == "xlink:href") {
        if (value.empty() || value[0] != '#')
          problems.push_back(key + "=\"" + value + "\" points outside the file");
        else
          references.push_back(value.substr(1));
      }
      for (size_t at = value.find("url("); at != std::string::npos; at = value.find("url(", at + 4)) {
        size_t end = value.find(')', at);
        std::string target = value.substr(at + 4, end == std::string::npos ? std::string::npos : end - at - 4);
        if (target.empty() || target[0] != '#')
          problems.push_back(key + " uses url(" + target + "), which points outside the file");
        else
          references.push_back(target.substr(1));
      }
    }
    for (const XmlElement& child : e.children) walk(child);
  };
  walk(root);
  for (const std::string& id : references)
    if (!ids.count(id)) problems.push_back("#" + id + " is referenced but not defined");
  return problems;
}

std::set<std::string> SvgFileNames() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(SpriteDir()))
    if (entry.path().extension() == ".svg") names.insert(entry.path().stem().string());
  return names;
}

std::set<std::string> ListedNames() { return {SpriteNames::All().begin(), SpriteNames::All().end()}; }

TEST(SpriteCheck, AcceptsAPlainSvgAndRejectsWhatTheGameCannotUse) {
  const std::string head = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128">)";
  EXPECT_EQ(SvgProblems("<?xml version=\"1.0\"?>\n<!-- a dot -->" + head +
                        R"svg(<defs><radialGradient id="g"><stop offset="0" stop-color="#fff"/></radialGradient></defs>)svg"
                        R"svg(<circle cx="64" cy="64" r="60" fill="url(#g)" title="a &amp; b"/></svg>)svg"),
            std::vector<std::string>{});
  const std::vector<std::string> bad = {
      "",
      head + "<circle r='1'></svg>",                                                 // unclosed element
      head + "<g></circle></g></svg>",                                               // mismatched end tag
      head + "<circle r='1' r='2'/></svg>",                                          // attribute given twice
      head + "<circle r=1/></svg>",                                                  // unquoted value
      head + "<circle fill='a<b'/></svg>",                                           // '<' in a value
      head + "<circle fill='&nbsp;'/></svg>",                                        // entity that needs a DOCTYPE
      "<!DOCTYPE svg>" + head + "</svg>",                                            // DOCTYPE
      head + "</svg><svg/>",                                                         // two roots
      R"(<svg viewBox="0 0 128 128"></svg>)",                                        // no namespace
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 96"></svg>)",      // not square
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128"></svg>)",  // no viewBox
      R"(<html xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1 1"></html>)",       // not an SVG
      head + "<text x='1'>Hi</text></svg>",                                          // text needs fonts
      head + "<image href='#a'/></svg>",                                             // embedded or linked pictures
      head + "<filter id='f'><feGaussianBlur stdDeviation='4'/></filter></svg>",     // slow filter
      head + "<a href='https://example.org/'><circle r='1'/></a></svg>",             // external link
      head + "<rect fill='url(other.svg#g)'/></svg>",                                // external paint
      head + "<rect fill='url(#missing)'/></svg>",                                   // reference to nothing
  };
  for (const std::string& text : bad) EXPECT_FALSE(SvgProblems(text).empty()) << text;
}

TEST(Sprites, EveryListedNameHasItsPictureOnce) {
  const std::vector<std::string_view>& all = SpriteNames::All();
  EXPECT_EQ(ListedNames().size(), all.size()) << "a name is listed twice";
  for (std::string_view name : all)
    EXPECT_TRUE(fs::is_regular_file(SpriteDir() / (std::string(name) + ".svg"))) << name;
}

TEST(Sprites, EveryPictureIsAListedName) {
  const std::set<std::string> listed = ListedNames();
  const std::set<std::string> files = SvgFileNames();
  EXPECT_FALSE(files.empty());
  for (const std::string& name : files) EXPECT_TRUE(listed.count(name)) << name << ".svg is not in SpriteNames";
  for (const auto& entry : fs::directory_iterator(SpriteDir()))
    EXPECT_EQ(entry.path().extension(), ".svg") << entry.path().filename() << " does not belong in the sprite folder";
}

TEST(Sprites, EveryPictureIsAPlainSquareSelfContainedSvg) {
  for (const std::string& name : SvgFileNames()) {
    const std::vector<std::string> problems = SvgProblems(ReadFile(SpriteDir() / (name + ".svg")));
    for (const std::string& problem : problems) ADD_FAILURE() << name << ".svg: " << problem;
  }
}

// Builds the game scene, clones every registered template, and collects each sprite name the scene can
// show: on sprite renderers and interface images, and the ones pieces switch to as they lose hits or layers.
TEST(Sprites, TheGameShowsOnlyListedSprites) {
  BuildGameScene({});
  ASSERT_NE(ContentAssistant::main, nullptr);
  std::vector<std::string> templates;
  for (const ContentAssistantItem& item : ContentAssistant::main->cItems) templates.push_back(item.name);
  ASSERT_FALSE(templates.empty());
  std::map<std::string, std::string> shownBy;  // sprite -> one thing that shows it
  auto note = [&shownBy](const std::string& sprite, const std::string& by) {
    if (!sprite.empty()) shownBy.emplace(sprite, by);
  };
  for (const std::string& name : templates) {
    GameObject* go = ContentAssistant::main->GetItem(name);
    ASSERT_NE(go, nullptr) << name;
    for (SpriteRenderer* r : go->GetComponentsInChildren<SpriteRenderer>(true)) note(r->sprite, "template " + name);
    for (Block* b : go->GetComponentsInChildren<Block>(true))
      for (const std::string& s : b->sprites) note(s, "template " + name);
    for (Jelly* j : go->GetComponentsInChildren<Jelly>(true))
      for (const std::string& s : j->sprites) note(s, "template " + name);
  }
  for (SpriteRenderer* r : Scene::FindObjectsOfType<SpriteRenderer>(true)) note(r->sprite, r->gameObject()->name());
  for (Image* i : Scene::FindObjectsOfType<Image>(true)) note(i->sprite, "image " + i->gameObject()->name());
  for (MuteIcon* m : Scene::FindObjectsOfType<MuteIcon>(true)) {
    note(m->on, "mute icon " + m->gameObject()->name());
    note(m->off, "mute icon " + m->gameObject()->name());
  }
  Scene::Teardown();

  // The walk found the plain chips and the board, so it did reach the templates.
  for (const char* sure : SpriteNames::chip) EXPECT_TRUE(shownBy.count(sure)) << sure;
  EXPECT_TRUE(shownBy.count(SpriteNames::slot));
  const std::set<std::string> listed = ListedNames();
  for (const auto& [sprite, by] : shownBy)
    EXPECT_TRUE(listed.count(sprite)) << "\"" << sprite << "\" (" << by << ") is not in SpriteNames";
}

}  // namespace
