/*
 * Holds the story's narration and sounds as fixed tables and finds their entries by event name
 * with a plain scan. A name that is in neither table gives null from one lookup and no value from
 * the other, so a caller can try both on the same event.
 */
#include "core/title/narration.h"

#include <array>
#include <utility>

namespace quelbrine {
namespace {

// Each text stays one literal, as the translation table holds it.
// clang-format off
constexpr std::array<NarrationLine, 17> kLines{{
    {"text_1", "항해 일지 21일째..우리 탐험대는 버뮤다 삼각지 근처에서 항해하고 있다.", 1.8},
    {"text_2", "지구에서 숨겨진 새로운 곳을 발견한다면 우리 탐험대의 명성은 하늘을 찌를것이 틀림없다.", 1.8},
    {"text_3", "이 소문을 듣고 많은 탐험가들이 이 탐험에 자원했다.\n항해는 순조롭다.", 1.8},
    {"text_4", "항해 일지 45일째.. 엄청난 폭풍우를 만났다.\n배는 미친듯이 요동치고 집채만한 파도들은 배를 삼키기 위해 사방으로 떨어지고 있었다.", 2, 4},
    {"text_5", "무전기 : 지직 ..탐험대..응답.. 지직 ㅡ 무전기의 상태가 별로다.", 1.8},
    {"text_6", "배는 점점 폭풍속으로 집어삼켜저 가는거 같다.", 0},
    {"text_7", "탐험동료들은 다들 각자 자신들의 현 상황에 불안해하는 모습을 보이고 있다.", 1.8},
    {"text_8", "다들 앞으로의 일정을 검토하고 방침을 정해야한다는데는 동의한 것 같다.", 1.8},
    {"text_9", "폭풍을 뚫고 나간다면 배를 본토로 다시 돌리기로 정하고 마지막 무전을 시도했다.", 1.8},
    {"text_10", "항해 일지 47일째.. 24시간 내내 무전을 시도했지만 무전기에선 지긋지긋한 노이즈밖에 들리지않는다.", 2.5},
    {"text_11", "망가졌던가 이 빌어먹을 태풍때문일지도 모른다.", 0},
    {"text_12", "폭풍은 잠잠해질 기미가 보이지 않고 배는 점점 파도에 집어삼켜질듯이 요동치고 있다.", 1.8},
    {"text_13", "메이 데이ㅡ 메이 데이 ㅡ 지금 근처에 구조가능한 배가 있다면 ㅡㅡ 지직 직 ㅡ", 1.8},
    {"text_14", "물속으로 가라앉으며 의식을 잃으려던 순간 어떤 빛나는 유물을 보았고", 1.8},
    {"text_15", "자신도 모르게 그 유물로 손을 뻗어 집는 순간 섬광과 함께 의식을 잃었다.", 1.8},
    {"text_16", "표류 일지 1일째.. 바다에 떠밀려와 수상한 동물들과 괴물이 가득한 섬에 표류해 있었다.", 2},
    {"text_17", "간신히 정신을 차린 후 구해줬던 유물을 찿고 동료들을 찿아서 섬에서 탈출하기 위해 몸을 일으켰다.", 2},
}};
// clang-format on

constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kSounds{{
    {"sound_1", "Sounds/ship_whistle"},
    {"sound_2", "Sounds/see_wave"},
    {"sound_3", "Sounds/thunder"},
    {"sound_4", "Sounds/morse"},
    {"sound_5", "Sounds/thunderstorm"},
    {"sound_6", "Sounds/jammer"},
    {"sound_7", "Sounds/water_bubble"},
    {"sound_8", "Sounds/beach_wave"},
    {"sound_9", "Sounds/thunder"},
}};

// At these rates a line of 28 characters takes 2 seconds in Korean and 1 second in a Latin script.
constexpr double kKoreanSpeed = 14, kHanziKanaSpeed = 12, kLatinSpeed = 28;

}  // namespace

// The pointer leads into a constant table, so it stays valid for the whole run and the caller must
// not free it. Names are compared whole: "text_1" does not match "text_10".
const NarrationLine* narrationLine(std::string_view event) {
  for (const NarrationLine& line : kLines)
    if (line.event == event) return &line;
  return nullptr;
}

// The view refers to a string literal and so never dangles. Two events may share one clip, as
// "sound_3" and "sound_9" do.
std::optional<std::string_view> storySound(std::string_view event) {
  for (const auto& [name, clip] : kSounds)
    if (name == event) return clip;
  return std::nullopt;
}

double narrationSpeed(platform::Language language) {
  switch (language) {
    case platform::Language::Korean:
      return kKoreanSpeed;
    case platform::Language::Japanese:
    case platform::Language::ChineseSimplified:
    case platform::Language::ChineseTraditional:
      return kHanziKanaSpeed;
    // English lands here, and so does a language that is added without a case of its own.
    default:
      return kLatinSpeed;
  }
}

}  // namespace quelbrine
