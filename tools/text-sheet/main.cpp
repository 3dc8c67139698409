// text-sheet FILE.png [SCALE [LEFT TOP WIDTH HEIGHT]]: sample labels of the five languages, with codes, outlines,
// wrapping and shrinking, over the grounds that the look puts text on; drawn at SCALE pixels a unit, and cut to
// the given part of the view (pixels of the whole picture) for a closer look.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "engine/text/label_text.h"
#include "support/png_file.h"
#include "support/software_canvas.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;
using namespace engine::text;

constexpr int kViewWidth = 1280, kViewHeight = 720;

Color hex(const char* digits) { return *Color::fromHex(digits); }

struct Sheet {
  GlyphCache& glyphs;
  engine::render::DrawList list;

  void panel(Vec2 centre, Vec2 size, const char* colour) {
    const Rect r = Rect::around(centre, size);
    list.quad(nullptr, {r.min, Vec2{r.max.x, r.min.y}, r.max, Vec2{r.min.x, r.max.y}}, {}, hex(colour));
  }

  LabelText& label(Vec2 at, const std::string& text, LabelStyle style) {
    labels.emplace_back(glyphs);
    LabelText& label = labels.back();
    label.setText(text);
    label.setStyle(style);
    label.draw(list, engine::Affine::of(at));
    return label;
  }

  std::deque<LabelText> labels;
};

LabelStyle outlined(double size, double outline = 2) {
  LabelStyle style;
  style.fontSize = size;
  style.outline = outline;
  return style;
}

LabelStyle onParchment(double size, Script script, double width) {
  LabelStyle style;
  style.fontSize = size;
  style.script = script;
  style.color = hex("6b4330");
  style.overflow = Overflow::ResizeHeight;
  style.box = {width, 0};
  style.align = HorizontalAlign::Left;
  style.lineSpacing = 2;
  return style;
}

void drawSamples(Sheet& s) {
  s.panel({0, 0}, {kViewWidth, kViewHeight}, "8fd3f4");

  // The hub's top bar: outlined on colour.
  s.panel({-520, 320}, {260, 60}, "323b5e");
  s.label({-520, 334}, "Marlow", outlined(22, 2.5));
  LabelStyle rank = outlined(17);
  rank.color = hex("ffe14d");
  s.label({-520, 306}, "Rank 12", rank);
  s.panel({0, 320}, {260, 48}, "323b5e");
  s.label({0, 320}, "[b]14 Stage [/b][00FF00]7/10", outlined(28, 2.5));
  s.panel({430, 320}, {180, 40}, "323b5e");
  s.label({430, 320}, "128K 450", outlined(22, 2.5));

  // Buttons: a text that is no code, a counter coloured by codes, a label shrunk into its button.
  s.panel({-480, 220}, {200, 56}, "ffc83d");
  s.label({-480, 220}, "Merge [7/5]", outlined(20));
  s.panel({-260, 220}, {200, 56}, "ffc83d");
  s.label({-260, 220}, "Merge [FF0000][4/5]", outlined(20));
  s.panel({-40, 220}, {200, 56}, "4fa8f0");
  LabelStyle shrunk = outlined(24);
  shrunk.overflow = Overflow::Shrink;
  shrunk.wrap = false;
  shrunk.box = {180, 40};
  s.label({-40, 220}, "Choose the strongest hero", shrunk);
  s.panel({180, 220}, {200, 56}, "6fcf4f");
  s.label({180, 220}, "강화하기", outlined(22));
  s.panel({400, 220}, {200, 56}, "f2635f");
  s.label({400, 220}, "閉じる · 关闭 · 關閉", outlined(18));

  // Damage numbers.
  LabelStyle critical = outlined(44, 4);
  critical.color = hex("ff5252");
  critical.lineSpacing = -12;
  s.label({500, 110}, "CRITICAL\n1K 284", critical);

  // The chat line: plain on a dark ground, coloured by codes.
  s.panel({-340, 140}, {560, 36}, "2b1d2e");
  LabelStyle chat;
  chat.fontSize = 17;
  chat.align = HorizontalAlign::Left;
  chat.overflow = Overflow::ResizeHeight;
  chat.box = {540, 0};
  s.label({-340, 140}, "[ffff00][3위] [00FFF5]<Juniper> [ffffff]레이드 같이 하실 분? [ff0000]bad \xff byte", chat);

  // Parchment with wrapped paragraphs in each language, plain.
  s.panel({-90, -140}, {1060, 420}, "8a5636");
  s.panel({-90, -140}, {1030, 390}, "fff1d6");
  const double column = 310;
  s.label({-420, 0}, "항해 일지 21일째.. 우리 탐험대는 버뮤다 삼각지 근처에서 항해하고 있다. [00a000]순조롭다.",
          onParchment(18, Script::Korean, column));
  s.label({-90, 0}, "Day 21 of the log. Our expedition is sailing near the triangle; the voyage goes [00a000]well[-].",
          onParchment(18, Script::Korean, column));
  s.label({240, 0}, "航海日誌21日目……我々の探検隊は、ショッキングな嵐にあっていた。ちょっとまって、ラーメン！",
          onParchment(18, Script::Japanese, column));
  s.label({-420, -170}, "漂流日志第1天……我们被海浪冲到一个满是奇怪动物和怪物的岛上，必须找到遗物。",
          onParchment(18, Script::SimplifiedChinese, column));
  s.label({-90, -170}, "漂流日誌第1天……我們被海浪沖到一個滿是奇怪動物和怪物的島上，必須找到遺物。",
          onParchment(18, Script::TraditionalChinese, column));

  // The same Han characters in each face.
  const std::pair<Script, const char*> faces[] = {{Script::Japanese, "JP"},
                                                  {Script::Korean, "KR"},
                                                  {Script::SimplifiedChinese, "SC"},
                                                  {Script::TraditionalChinese, "TC"}};
  double y = -110;
  for (const auto& [script, name] : faces) {
    LabelStyle style = onParchment(26, script, 300);
    style.color = engine::text::kInk;
    s.label({350, y}, std::string(name) + "  直 骨 角 誤 今", style);
    y -= 44;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE.png [SCALE]\n", argv[0]);
    return 2;
  }
  const double scale = argc > 2 ? std::atof(argv[2]) : 1;
  FontLibrary fonts;
  support::MemoryTextureMaker maker;
  GlyphCache glyphs(fonts, maker);
  glyphs.setPixelsPerUnit(scale);
  Sheet sheet{glyphs, {}, {}};
  drawSamples(sheet);
  support::SoftwareCanvas canvas(kViewWidth, kViewHeight, scale, engine::kBlack);
  canvas.draw(sheet.list);
  support::Cut cut{0, 0, canvas.width(), canvas.height()};
  if (argc > 6) cut = {std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])};
  if (!support::writePng(canvas, argv[1], cut)) {
    std::fprintf(stderr, "Cannot write %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  std::printf("%zu glyphs on %zu pages\n", glyphs.glyphCount(), glyphs.pageCount());
  return 0;
}
