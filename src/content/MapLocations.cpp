// The map's location templates and its level button, as authored content.
#include "content/MapLocations.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/ContentAssistant.h"
#include "content/PagePanels.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "session/FieldBackground.h"
#include "content/SpriteNames.h"
#include "engine/animation/Animation.h"
#include "engine/camera/Camera.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "ui/LinearAnimatior.h"
#include "ui/ScoreStarFromMemory.h"
#include "ui/map/LevelButton.h"
#include "ui/map/LevelMap.h"
#include "ui/map/MapLocation.h"

namespace {
using namespace MapContent;

// Draw order within the map (its own camera sees nothing else).
constexpr int sceneryOrder = -100;
// Clouds lie over the scenery but under the stones, so a band across a joint cannot cover a level
// button.
constexpr int cloudOrder = -50;
constexpr int stoneOrder = 10;
// The lit stars use one order more, 13, which still keeps them under the notes at 20.
constexpr int markOrder = 12;  // number, padlock, stars
constexpr int noteOrder = 20;

constexpr float stoneSide = 1.15f;
// A touch more than half the stone's side (0.575), so the circle reaches just past the stone's
// edge.
constexpr float hitRadius = 0.6f;
constexpr float starSide = 0.4f;
constexpr float frontierSeconds = 1.0f;
constexpr float lockedSeconds = 0.36f;
constexpr float boardPicture = 256;  // the board backgrounds' texture size (square)

// After the authored sceneries the map goes round them again in these palettes: warm autumn, frost, dusk.
const Color palettes[] = {Color::white(), {1.0f, 0.84f, 0.66f, 1}, {0.78f, 0.9f, 1.0f, 1}, {0.86f, 0.72f, 0.96f, 1}};

// The sine makes two full waves per location and is zero at both ends, so the path meets itself at
// each joint. At an eighth of the height the angle is a quarter turn, and x is the full
// pathAmplitude.
float PathX(float y) { return pathAmplitude * std::sin(4 * static_cast<float>(M_PI) * y / locationHeight); }

// Built on the first call and shared by every button afterwards. The curves move only the "BG"
// child, so the number, padlock, stars and hit circle stay still while the stone bounces.
std::shared_ptr<const AnimationClip> FrontierClip() {
  static const auto clip = [] {
    auto c = std::make_shared<AnimationClip>("Frontier", frontierSeconds, WrapMode::Loop);
    // A soft bounce of the stone: up with a stretch, down with a little squash.
    c->SetCurve("BG", AnimatedProperty::LocalPositionY,
                AnimationCurve({{0, 0}, {frontierSeconds * 0.4f, 0.16f}, {frontierSeconds * 0.8f, 0}, {frontierSeconds, 0}},
                               CurveInterpolation::Smooth));
    // The squash comes after the landing at 0.8 s: at 0.88 s the stone is 1.08 wide and 0.92 high,
    // and it is back to 1 when the loop restarts.
    c->SetCurve("BG", AnimatedProperty::LocalScaleX,
                AnimationCurve({{0, 1}, {frontierSeconds * 0.8f, 1}, {frontierSeconds * 0.88f, 1.08f}, {frontierSeconds, 1}},
                               CurveInterpolation::Smooth));
    c->SetCurve("BG", AnimatedProperty::LocalScaleY,
                AnimationCurve({{0, 1}, {frontierSeconds * 0.8f, 1}, {frontierSeconds * 0.88f, 0.92f}, {frontierSeconds, 1}},
                               CurveInterpolation::Smooth));
    return std::shared_ptr<const AnimationClip>(c);
  }();
  return clip;
}

// A short shake: the button says no.
std::shared_ptr<const AnimationClip> LockedClip() {
  static const auto clip = [] {
    auto c = std::make_shared<AnimationClip>("Locked", lockedSeconds);
    const float step = lockedSeconds / 4;
    // The empty path turns the button's own object, so its marks shake with the stone. The swings
    // shrink from -12 to 10 to -5 degrees at 0.09, 0.18 and 0.27 s, and end at rest.
    c->SetCurve("", AnimatedProperty::LocalRotation,
                AnimationCurve({{0, 0}, {step, -12}, {2 * step, 10}, {3 * step, -5}, {lockedSeconds, 0}},
                               CurveInterpolation::Smooth));
    return std::shared_ptr<const AnimationClip>(c);
  }();
  return clip;
}

// The parent may be null, and the object is then created without one. The position is local to the
// parent.
SpriteRenderer* Sprite(GameObject* parent, const std::string& name, const char* sprite, Vector3 at, Vector2 size,
                       int order) {
  GameObject* go = GameObject::Create(name, parent ? &parent->transform : nullptr);
  go->transform.localPosition = at;
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->size = size;
  r->sortingOrder = order;
  return r;
}

// Unlike Sprite, this needs a parent: it is dereferenced without a check.
TextMesh* Label(GameObject* parent, const std::string& name, Vector3 at, int points, float characterSize,
                Color colour, int order) {
  GameObject* go = GameObject::Create(name, &parent->transform);
  go->transform.localPosition = at;
  auto* text = go->AddComponent<TextMesh>();
  text->font = "Comfortaa";
  text->fontSize = points;
  text->characterSize = characterSize;
  text->anchor = TextAnchor::MiddleCenter;
  text->alignment = TextAlignment::Center;
  text->color = colour;
  text->sortingOrder = order;
  return text;
}

// Star k lights from k stars up.
Ref<ScoreStarFromMemory> AddStar(GameObject* row, int k) {
  // Stars 1, 2 and 3 stand at x -0.38, 0 and 0.38. The step is slightly less than a star's side,
  // so neighbours overlap a little.
  const float x = static_cast<float>(k - 2) * starSide * 0.95f;
  const float y = k == 2 ? 0.1f : 0;
  Sprite(row, "Star" + std::to_string(k), SpriteNames::starEmpty, {x, y, 0}, {starSide, starSide}, markOrder);
  // The lit star has the same place and size as the empty one and is drawn one order above it, so
  // it covers the empty star when it shows.
  SpriteRenderer* lit = Sprite(row, "Lit" + std::to_string(k), "", {x, y, 0}, {starSide, starSide}, markOrder + 1);
  auto* star = lit->gameObject()->AddComponent<ScoreStarFromMemory>();
  // For k = 2 the full star is set for two and three stars but not for one; for k = 3 it is set
  // for three only.
  star->oneStar = k <= 1 ? SpriteNames::star : "";
  star->twoStar = k <= 2 ? SpriteNames::star : "";
  star->threeStar = SpriteNames::star;
  return star;
}

// Makes one complete level button without a parent. It is registered as the "LevelButton" item's
// maker, so it must not rely on anything from the map being built.
GameObject* LevelButtonObject() {
  GameObject* go = GameObject::Create("LevelButton");
  go->tag = "LevelButton";
  go->AddComponent<CircleCollider2D>()->radius = hitRadius;
  Sprite(go, "BG", SpriteNames::mapStoneLocked, {0, 0, 0}, {stoneSide, stoneSide}, stoneOrder);
  auto* player = go->AddComponent<Animation>();
  player->AddClip(FrontierClip());
  player->AddClip(LockedClip());
  player->playAutomatically = false;
  player->useUnscaledTime = true;  // the map moves while the game clock stands
  auto* button = go->AddComponent<LevelButton>();  // after the stone and the player it takes on creation
  button->frontierClip = FrontierClip()->name;
  button->lockedClip = LockedClip()->name;
  // This list and the sprites below run in step, the stone for each goal at the same index. A new
  // goal needs an entry at the same place in both.
  button->targets = {FieldTarget::None, FieldTarget::Jelly, FieldTarget::Block, FieldTarget::Color,
                     FieldTarget::SugarDrop};
  button->sprites = {SpriteNames::mapStoneScore, SpriteNames::mapStoneJelly, SpriteNames::mapStoneBlock,
                     SpriteNames::mapStoneColor, SpriteNames::mapStoneSugar};
  button->locked_sprite = SpriteNames::mapStoneLocked;
  button->level_number = Label(go, "Number", {0, 0.04f, 0}, 40, 0.11f, Color::white(), markOrder);
  button->lockIcon = Sprite(go, "Lock", SpriteNames::iconLock, {0.34f, -0.3f, 0}, {0.44f, 0.44f}, markOrder)->gameObject();

  GameObject* row = GameObject::Create("Stars", &go->transform);
  row->transform.localPosition = {0, 0.62f, 0};
  button->starRow = row;
  // Added in rising order, so index 0 holds star 1.
  for (int k = 1; k <= 3; k++) button->stars.push_back(AddStar(row, k));

  TextMesh* note = Label(go, "LockedNote", {0, 0.95f, 0}, 26, 0.1f, {1, 0.96f, 0.82f, 1}, noteOrder);
  // The note starts hidden; the button keeps a reference to show it with.
  note->gameObject()->SetActive(false);
  button->lockedNote = note;
  return go;
}

// A cloud band over the joint at the location's top, drifting slowly to and fro.
void AddClouds(GameObject* location, int seed) {
  GameObject* band = GameObject::Create("Clouds", &location->transform);
  band->transform.localPosition = {0, locationHeight, 0};
  for (int i = 0; i < 3; i++) {
    // The clouds start from the centres of three equal strips of the width, then shift by -0.4, 0
    // or 0.4. With seed 0 the shifts run in that order; with seed 1 they are 0, 0.4 and -0.4.
    // Nothing is random, so a location gets the same clouds each time it is built.
    const float x = -width / 2 + width * (static_cast<float>(i) + 0.5f) / 3 + static_cast<float>((seed + i) % 3 - 1) * 0.4f;
    SpriteRenderer* cloud = Sprite(band, "Cloud" + std::to_string(i), SpriteNames::mapCloud,
                                   {x, static_cast<float>(i % 2) * 0.35f - 0.15f, 0}, {3.4f, 3.4f}, cloudOrder);
    cloud->color = {1, 1, 1, 0.9f};
    auto* drift = cloud->gameObject()->AddComponent<LinearAnimatior>();
    drift->posX = true;
    drift->posXampl = 0.35f;
    // The frequencies are 0.25, 0.32 and 0.39, so the three clouds do not drift in step.
    drift->posXfreq = 0.25f + 0.07f * static_cast<float>(i);
  }
}

// Builds one location with its origin at the bottom joint. The index picks the scenery by
// remainder and the palette by how many full rounds have passed. With three sceneries, for
// example, index 7 would take scenery 1 in palette 2. After the last palette the first comes round
// again.
GameObject* LocationTemplate(Transform* holder, int index) {
  const int sceneries = static_cast<int>(SpriteNames::mapSceneries.size());
  const SpriteNames::MapScenery& scenery = SpriteNames::mapSceneries[static_cast<size_t>(index % sceneries)];
  const Color tint = palettes[static_cast<size_t>(index / sceneries) % std::size(palettes)];
  GameObject* go = GameObject::Create("Location" + std::to_string(index), holder);
  GameObject::Create(MapLocation::previousConnectorName, &go->transform);
  // The two joints lie exactly one locationHeight apart, the same height the path and the slots
  // are measured against.
  GameObject::Create(MapLocation::nextConnectorName, &go->transform)->transform.localPosition = {0, locationHeight, 0};
  const Vector2 tile{width, width};
  // Two square tiles, centred at half and one and a half widths, cover the location from its
  // origin up to twice the width.
  Sprite(go, "Lower", scenery.lower, {0, width / 2, 0}, tile, sceneryOrder)->color = tint;
  Sprite(go, "Upper", scenery.upper, {0, width * 1.5f, 0}, tile, sceneryOrder)->color = tint;
  GameObject* buttons = GameObject::Create(MapLocation::buttonsName, &go->transform);
  for (int i = 0; i < slotsPerLocation; i++) {
    // Each slot sits in the middle of an equal strip, half a step from either end. The gap across
    // a joint therefore equals the gap between slots inside a location.
    const float y = (static_cast<float>(i) + 0.5f) * locationHeight / slotsPerLocation;
    GameObject::Create("Slot" + std::to_string(i), &buttons->transform)->transform.localPosition = {PathX(y), y, 0};
  }
  AddClouds(go, index);
  auto* location = go->AddComponent<MapLocation>();  // after its joints, which it finds on creation
  location->number = index;
  // The board picture travels with the location, so play can show a background that matches the
  // map's scenery.
  location->background = {scenery.board, boardPicture, boardPicture};
  return go;
}
// A canvas of its own behind the world, so the board and its chips draw over the picture.
void BuildBoardBackground(const FieldBackground::Picture& first) {
  GameObject* root = GameObject::Create("BoardBackground");
  root->AddComponent<Canvas>()->sortingOrder = -10;
  GameObject* go = PanelFill(root, "FieldBackground");
  AddPicture(go, first.sprite)->preserveAspect = false;
  // The shared picture is set before the component is created, so the component never starts
  // without one.
  FieldBackground::background = first;
  go->AddComponent<FieldBackground>();  // after the image it takes on creation
}
}  // namespace

// Assembles the map in order: the button's registration, the hidden location templates, the board
// background, then the map's root and camera. The LevelMap component goes on the holder last, when
// all it is given exists. Without a content registry the button is not registered, and an existing
// "LevelButton" item is left as it is.
LevelMap* BuildLevelMap(GameObject* holder) {
  if (ContentAssistant* registry = ContentAssistant::main; registry && !registry->HasItem("LevelButton"))
    registry->Register("LevelButton", &LevelButtonObject, "Map");

  GameObject* templates = GameObject::Create("MapTemplates");
  templates->SetActive(false);  // templates are copied, never shown
  std::vector<Ref<MapLocation>> locations;
  for (int i = 0; i < locationCount; i++)
    locations.push_back(LocationTemplate(&templates->transform, i)->GetComponent<MapLocation>());

  // Takes the first location's picture, so locationCount must be at least 1, and this has to run
  // before the list is moved into the map.
  BuildBoardBackground(locations.front()->background);

  GameObject* root = GameObject::Create("MapContent");
  // The root and the camera share this offset, which sets the map apart from the board in the
  // world. Change it for one and the camera no longer faces the map.
  root->transform.localPosition = {worldOffsetX, 0, 0};
  root->SetActive(false);
  GameObject* eye = GameObject::Create("MapCamera");
  eye->transform.localPosition = {worldOffsetX, 0, -10};
  auto* camera = eye->AddComponent<Camera>();
  camera->depth = 1;  // over the field camera's empty board
  camera->backgroundColor = {0.09f, 0.1f, 0.16f, 1};
  // The camera starts off, like the map's root, so building the map does not put it on screen.
  // Both are handed to LevelMap.
  eye->SetActive(false);
  return holder->AddComponent<LevelMap>(camera, root, std::move(locations));
}
