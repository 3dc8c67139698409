// widget-sheet FILE.png [SCALE]: a screen with every widget (sprites plain, sliced and filled, labels, an anchored
// counter, a scrolled list with its bar, a slider, a focused input field with a composition, a typewriter, a
// grid, a table and an item being dragged between two slots), driven by real pointer and keyboard events and
// drawn at SCALE pixels a unit.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_cache.h"
#include "engine/view/camera.h"
#include "engine/widgets/anchor.h"
#include "engine/widgets/drag_drop.h"
#include "engine/widgets/grid.h"
#include "engine/widgets/label.h"
#include "engine/widgets/painter.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/text_input.h"
#include "engine/widgets/typewriter.h"
#include "painted_atlas.h"
#include "support/png_file.h"

namespace {

using namespace engine;
using namespace engine::widgets;
using widget_sheet::PaintedAtlas;

// The window the camera sees, in pixels, and also the canvas in units. SCALE enlarges the picture
// only, so pointer positions stay the same at any scale.
constexpr Vec2 kWindow{1280, 720};
// Seconds a frame. A fixed step makes the same events give the same screen on each run.
constexpr double kFrame = 0.025;

// For literals that fromHex accepts: the result is dereferenced at once.
Color hex(const char* digits) { return *Color::fromHex(digits); }

// The names are the ones that the build functions pass to Screen::sprite(). The atlas packs in
// call order at two pixels a unit: "wood" to "btn_green" take 848 pixels of the first shelf, so
// "btn_blue", 200 wide, starts the next. In this order the sprites fill four shelves and end at
// row 718 of 1024.
void paintSprites(PaintedAtlas& atlas) {
  atlas.box("wood", {120, 120}, 24, hex("8a5636"), hex("6b4330"), false);
  atlas.box("parchment", {80, 80}, 14, hex("fff1d6"), hex("f3dcb2"), false);
  atlas.box("row", {120, 80}, 14, hex("f3dcb2"), hex("e8c996"), false);
  atlas.box("btn_green", {100, 56}, 14, hex("6fcf4f"), hex("3f9b3c"));
  atlas.box("btn_blue", {100, 60}, 14, hex("4fa8f0"), hex("2d6fc0"));
  atlas.box("btn_red", {64, 64}, 14, hex("f2635f"), hex("b83442"));
  atlas.box("pill", {80, 40}, 18, hex("323b5e"), hex("2b1d2e"), false);
  atlas.box("track", {40, 24}, 10, hex("323b5e"), hex("2b1d2e"), false);
  atlas.box("bar_green", {320, 24}, 10, hex("6fcf4f"), hex("3f9b3c"));
  atlas.box("field", {80, 56}, 12, hex("ffffff"), hex("f3dcb2"), false);
  atlas.box("slot", {100, 100}, 16, hex("4a5680"), hex("323b5e"), false);
  atlas.disc("knob", 36, hex("ffc83d"), hex("d98a1c"));
  atlas.disc("coin", 32, hex("ffc83d"), hex("d98a1c"));
  atlas.disc("icon_red", 72, hex("f2635f"), hex("b83442"));
  atlas.disc("icon_blue", 72, hex("4fa8f0"), hex("2d6fc0"));
  atlas.disc("icon_green", 72, hex("6fcf4f"), hex("3f9b3c"));
  atlas.disc("icon_gold", 72, hex("ffc83d"), hex("d98a1c"));
  atlas.disc("shade", 72, hex("2b1d2e"), hex("2b1d2e"));
}

// Shorthand for building the tree and feeding it input. The builders add a child object at a place
// relative to its parent and return the new widget, so that the caller can set whatever the
// arguments leave out.
struct Screen {
  World& world;

  Sprite& sprite(Object& parent, const std::string& name, const std::string& picture, Vec2 at, Vec2 size,
                 SpriteKind kind = SpriteKind::Sliced, int depth = 0) {
    Object& object = parent.addChild(name);
    object.setPosition(at);
    Sprite& shown = object.add<Sprite>();
    shown.setSpriteName(picture);
    shown.size = size;
    shown.kind = kind;
    shown.depth = depth;
    return shown;
  }
  Label& label(Object& parent, const std::string& name, const std::string& text, Vec2 at, double fontSize,
               const char* colour = "ffffff", double outline = 2.5, int depth = 1) {
    Object& object = parent.addChild(name);
    object.setPosition(at);
    Label& shown = object.add<Label>();
    shown.setText(text);
    shown.style().fontSize = fontSize;
    shown.style().color = hex(colour);
    shown.style().outline = outline;
    shown.depth = depth;
    return shown;
  }
  // Brown text without an outline, for light grounds.
  Label& onParchment(Object& parent, const std::string& name, const std::string& text, Vec2 at, double fontSize = 20) {
    return label(parent, name, text, at, fontSize, "6b4330", 0);
  }
  // The box need not match the picture: the volume track is 24 units high but takes the pointer
  // over 36.
  void hitArea(Object& object, Vec2 size) { object.add<physics::BoxCollider>().size = size; }

  // From units around the centre, y up, to window pixels from the top left, y down: {350, -190}
  // becomes {990, 550}. It fits positions relative to "ui", which stays at the origin.
  static Vec2 pixelOf(Vec2 at) { return {kWindow.x / 2 + at.x, kWindow.y / 2 - at.y}; }
  // Each event gets a frame of its own, so a press and its release are never handled in the same
  // one, and time moves on by kFrame.
  void send(InputEvent event) {
    world.input().push(std::move(event));
    world.frame(kFrame);
  }
  // Finger 0 goes down, moves in six equal steps and goes up, eight frames in all. The last move
  // already lands on `to`, so the release adds no distance. With `release` false the finger stays
  // down.
  void drag(Vec2 from, Vec2 to, bool release = true) {
    send(PointerDown{0, pixelOf(from)});
    for (int i = 1; i <= 6; ++i) send(PointerMove{0, pixelOf(from + (to - from) * (i / 6.0))});
    if (release) send(PointerUp{0, pixelOf(to)});
  }
  // Runs whole frames until the time is used up, so wait(1) takes about forty; zero runs none.
  void wait(double seconds) {
    for (double waited = 0; waited < seconds; waited += kFrame) world.frame(kFrame);
  }
};

// Six cells of 104 units make 624, more than the 450 that the window shows, so there is something
// to scroll.
void buildList(Screen& s, Object& ui) {
  Object& list = ui.addChild("list");
  list.setPosition({-360, -45});
  Panel& window = list.add<Panel>();
  window.depth = 1;
  window.clipping = true;
  window.clipSize = {380, 450};
  ScrollView& view = list.add<ScrollView>();
  // Without a glide after the release, the frames that follow the drag do not carry the list
  // further.
  view.inertia = false;
  Object& rows = list.addChild("grid");
  rows.setPosition({0, 170});
  Grid& grid = rows.add<Grid>();
  grid.arrangement = Grid::Arrangement::Vertical;
  grid.cellSize = {360, 104};
  const char* names[] = {"Marlow", "Juniper", "Guard Osk", "Ember Witch", "Bramble", "Scout Wren"};
  for (int i = 0; i < 6; ++i) {
    // 96 units in a cell of 104 leave a gap of 8 between rows.
    Sprite& row = s.sprite(rows, "row" + std::to_string(i), "row", {0, 0}, {360, 96});
    s.hitArea(row.object(), {360, 96});
    s.sprite(row.object(), "icon", i % 2 ? "icon_blue" : "icon_red", {-130, 0}, {64, 64}, SpriteKind::Plain, 1);
    Label& name = s.onParchment(row.object(), "name", names[i], {-80, 14}, 20);
    // The position is now the middle of the left edge, so names of different lengths start at the
    // same x.
    name.pivot = {0, 0.5};
    Label& detail = s.onParchment(row.object(), "detail", "Attack : " + std::to_string(i + 1), {-80, -16}, 16);
    detail.pivot = {0, 0.5};
    Sprite& buy = s.sprite(row.object(), "buy", "btn_green", {115, 0}, {100, 56}, SpriteKind::Sliced, 1);
    s.hitArea(buy.object(), {100, 56});
    s.label(buy.object(), "text", "Buy", {0, 2}, 22, "ffffff", 2.5, 2);
  }
  // The bar beside the window shows that the list scrolls, and where it stands.
  Object& bar = ui.addChild("bar");
  // A child of "ui" and not of "list", so it neither scrolls nor is clipped with the rows. The
  // window ends at x = -170 and the hit area here starts at -162.
  bar.setPosition({-150, -45});
  bar.add<Panel>().depth = 1;
  s.sprite(bar, "track", "track", {0, 0}, {16, 440});
  s.hitArea(bar, {24, 440});
  Slider& slider = bar.add<Slider>();
  slider.direction = Slider::Direction::Vertical;
  Sprite& thumb = s.sprite(bar, "thumb", "knob", {0, 0}, {28, 28}, SpriteKind::Plain, 1);
  slider.thumb = thumb.object();
  // Ties the two together: the view works with this slider as its bar.
  view.bar = slider;
}

void buildControls(Screen& s, Object& ui) {
  // A slider with a fill.
  s.onParchment(ui, "volume", "Volume", {-20, 215}, 20);
  // 300 units wide around x = 80, so the track runs from -70 to 230; drive() relies on this to
  // press at a known value.
  Object& volume = ui.addChild("slider");
  volume.setPosition({80, 180});
  s.hitArea(volume, {300, 36});
  s.sprite(volume, "track", "track", {0, 0}, {300, 24});
  Slider& slider = volume.add<Slider>();
  // As large as the track, so that the filled part lines up with it. The depths put the fill over
  // the track and the thumb over both.
  Sprite& fill = s.sprite(volume, "fill", "bar_green", {0, 0}, {300, 24}, SpriteKind::LinearFill, 1);
  slider.fill = fill;
  Sprite& thumb = s.sprite(volume, "thumb", "knob", {0, 0}, {36, 36}, SpriteKind::Plain, 2);
  slider.thumb = thumb.object();

  // A cool-down: a radial fill over an icon.
  s.sprite(ui, "skill", "icon_blue", {-40, 80}, {72, 72}, SpriteKind::Plain);
  // Same place and size as the icon, one depth above it: the shade covers 35 percent of the circle
  // at 60 percent opacity.
  Sprite& cooldown = s.sprite(ui, "cooldown", "shade", {-40, 80}, {72, 72}, SpriteKind::RadialFill, 1);
  cooldown.fillAmount = 0.35;
  cooldown.color.a = 0.6f;
  s.onParchment(ui, "cooldownText", "Cool-down", {40, 80}, 18).pivot = {0, 0.5};

  // An input field, with its hint.
  Object& field = ui.addChild("input");
  field.setPosition({80, -30});
  s.sprite(field, "box", "field", {0, 0}, {320, 56});
  s.hitArea(field, {320, 56});
  // Qualified because engine::TextInput, the event sent in drive(), is visible here too, and the
  // bare name would be ambiguous.
  widgets::TextInput& input = field.add<widgets::TextInput>();
  input.size = {320, 56};
  input.color = text::kInk;
  input.depth = 2;
  // drive() types seven characters and composes one more, which stays within the limit.
  input.characterLimit = 12;
  // Starts empty, as the input supplies the text. The hint below has the same place and pivot, so
  // typed text begins where the hint did.
  Label& typed = s.label(field, "text", "", {-145, 0}, 22, "2b1d2e", 0);
  typed.pivot = {0, 0.5};
  typed.style().align = text::HorizontalAlign::Left;
  input.label = typed;
  Label& hint = s.label(field, "hint", "Nickname", {-145, 0}, 22, "b39b80", 0);
  hint.pivot = {0, 0.5};
  input.hint = hint.object();

  // A typewriter, part way through its text.
  Label& story = s.onParchment(ui, "story", "", {80, -170}, 19);
  // The width is fixed and the height follows the wrapped lines.
  story.size = {330, 0};
  story.style().overflow = text::Overflow::ResizeHeight;
  story.style().align = text::HorizontalAlign::Left;
  story.setText("The tide carried our ship onto a strange island. Nothing here stands still: the trees hum.");
  Typewriter& writer = story.object().add<Typewriter>();
  // One character a frame at kFrame. drive() runs about 59 frames, so the text of 90 characters is
  // still unfinished when drawn.
  writer.charactersPerSecond = 40;
}

void buildRight(Screen& s, Object& ui) {
  Object& icons = ui.addChild("icons");
  icons.setPosition({340, 200});
  Grid& grid = icons.add<Grid>();
  grid.cellSize = {90, 86};
  grid.maxPerLine = 3;
  const char* pictures[] = {"icon_red", "icon_blue", "icon_green", "icon_gold", "icon_blue", "icon_red"};
  // The empty position is a placeholder: the grid sets the places, two lines of three.
  for (int i = 0; i < 6; ++i) s.sprite(icons, "icon" + std::to_string(i), pictures[i], {}, {72, 72}, SpriteKind::Plain);

  Object& stats = ui.addChild("stats");
  stats.setPosition({290, 60});
  Table& table = stats.add<Table>();
  table.columns = 2;
  table.padding = {10, 4};
  const char* cells[] = {"Attack", "428", "Health", "2K 310", "Defence", "12.4%"};
  // Cells fill the two columns in turn, so even ones are captions and odd ones are values in a
  // larger size.
  for (int i = 0; i < 6; ++i) s.onParchment(stats, "cell" + std::to_string(i), cells[i], {}, i % 2 ? 26 : 20);

  // Two slots and a tower on its way from one to the other.
  for (auto [name, x] : {std::pair{"slotA", 350.0}, std::pair{"slotB", 500.0}}) {
    // 110 units wide at 350 and 500, which leaves 40 between the slots.
    Sprite& slot = s.sprite(ui, name, "slot", {x, -190}, {110, 110});
    s.hitArea(slot.object(), {110, 110});
    slot.object().add<DropSurface>();
  }
  // A child of "ui" that merely starts at the place of slotA. Depth 3 keeps it above both slots
  // while it moves.
  Sprite& tower = s.sprite(ui, "tower", "icon_gold", {350, -190}, {80, 80}, SpriteKind::Plain, 3);
  s.hitArea(tower.object(), {80, 80});
  tower.object().add<DragItem>();
}

// drive() and main() find objects by path, such as "camera/ui/stats", and use the result at once,
// so a renamed object has to be renamed there as well.
void build(Screen& s) {
  Object& camera = s.world.scene().createRoot("camera");
  camera.add<view::Camera>();
  Object& ui = camera.addChild("ui");
  ui.add<Panel>();
  s.sprite(ui, "frame", "wood", {0, -20}, {1220, 640});
  s.sprite(ui, "parchment", "parchment", {0, -28}, {1176, 596});
  Sprite& ribbon = s.sprite(ui, "title", "btn_blue", {-440, 292}, {260, 62}, SpriteKind::Sliced, 2);
  s.label(ribbon.object(), "text", "Widgets", {0, 2}, 30, "ffffff", 3, 3);
  Sprite& close = s.sprite(ui, "close", "btn_red", {585, 280}, {66, 66}, SpriteKind::Sliced, 2);
  s.label(close.object(), "text", "X", {0, 2}, 34, "ffffff", 3, 3);

  // A counter kept at the top right of the screen, whatever its shape.
  Sprite& pill = s.sprite(ui, "gold", "pill", {}, {200, 40}, SpriteKind::Sliced, 4);
  // The anchor sets the place, so the sprite is given none. An offset of -110 with a half width of
  // 100 leaves 10 units to the right edge.
  Anchor& corner = pill.object().add<Anchor>();
  corner.horizontal = AnchorSide::High, corner.vertical = AnchorSide::High, corner.offset = {-110, -12};
  s.sprite(pill.object(), "coin", "coin", {-78, 0}, {32, 32}, SpriteKind::Plain, 5);
  s.label(pill.object(), "text", "128K 450", {14, 0}, 22, "ffffff", 2.5, 5);

  buildList(s, ui);
  buildControls(s, ui);
  buildRight(s, ui);
}

// The order matters: the field must have focus before text is sent, and the tower's finger goes
// down last among those that stay down.
void drive(Screen& s) {
  s.wait(1);  // the typewriter gets part way
  s.world.find("camera/ui/stats")->get<Table>()->reposition();
  s.drag({-360, -100}, {-360, 40});  // scroll the list
  // A tower lifted out of its slot by one finger, held over the other slot.
  s.send(PointerDown{1, Screen::pixelOf({350, -190})});
  // Four steps of {20, 10} end at {430, -150}. Finger 1 is never released, so the tower is still
  // being dragged when the screen is drawn; the presses below use finger 0 to keep the two apart.
  for (int i = 1; i <= 4; ++i) s.send(PointerMove{1, Screen::pixelOf(Vec2{350, -190} + Vec2{80, 40} * (i / 4.0))});
  // The track starts at -70, so x = 170 is 240 of its 300 units, or 0.8.
  s.send(PointerDown{0, Screen::pixelOf({170, 180})});  // the slider, four fifths along
  s.send(PointerUp{0, Screen::pixelOf({170, 180})});
  s.send(PointerDown{0, Screen::pixelOf({80, -30})});  // focus the field and type
  s.send(PointerUp{0, Screen::pixelOf({80, -30})});
  s.send(engine::TextInput{"Marlow "});
  // No committed text follows, so the field is drawn in the middle of a composition.
  s.send(TextComposition{"한", 1});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE.png [SCALE]\n", argv[0]);
    return 2;
  }
  const double scale = argc > 2 ? std::atof(argv[2]) : 1;
  text::FontLibrary fonts;
  // Makes the glyph pages as memory textures, the kind that SoftwareCanvas can sample.
  support::MemoryTextureMaker maker;
  text::GlyphCache glyphs(fonts, maker);
  // The same scale as the canvas below, so glyphs are made at the size they are drawn.
  glyphs.setPixelsPerUnit(scale);
  PaintedAtlas atlas;
  paintSprites(atlas);

  // Declared after the glyph cache and the atlas, which it is given pointers to, so it is
  // destroyed before them.
  World world;
  textSettingsOf(world).glyphs = &glyphs;
  spriteSettingsOf(world).sprites = &atlas;
  view::camerasOf(world).setWindow(kWindow);
  // Called for its effect on the world alone, before the first event is sent.
  pointerEventsOf(world);
  Screen screen{world};
  build(screen);
  drive(screen);

  render::DrawList list;
  paintWorld(world, list);
  support::SoftwareCanvas canvas(static_cast<int>(kWindow.x), static_cast<int>(kWindow.y), scale, hex("476a7a"));
  canvas.draw(list);
  if (!support::writePng(canvas, argv[1])) {
    std::fprintf(stderr, "Cannot write %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  // Reports where the input left the widgets, so that a run can be checked without opening the
  // picture.
  std::printf("list scrolled %.0f, slider %.2f, field \"%s\"\n",
              world.find("camera/ui/list")->get<ScrollView>()->offset(),
              world.find("camera/ui/slider")->get<Slider>()->value(),
              world.find("camera/ui/input")->get<widgets::TextInput>()->text().c_str());
  return 0;
}
