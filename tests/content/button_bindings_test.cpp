// Every button, toggle, touch or swipe area and cool-down button of every template and scene sends a message that
// reaches a handler: the one its target declares when the template names the target, else one that some component
// class of the game declares (a screen's code points the button at it). A popup's own buttons report to the
// popup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/scene_catalog.h"
#include "engine/render/atlases.h"
#include "engine/resources/paths.h"
#include "engine/resources/prefabs.h"
#include "engine/scene/component_class.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_library.h"
#include "support/memory_texture.h"
#include "ui_kit/cooling_btn.h"
#include "ui_kit/kit_button.h"
#include "ui_kit/toggle_btn.h"
#include "ui_kit/touch_areas.h"
#include "ui_kit/ui_popup.h"

namespace quelbrine {
namespace {

// Buttons that are never shown, and so send nothing.
const std::set<std::string, std::less<>> kNeverShown = {
    // The hero screen's next-class button stays hidden: the game offers no transcendence.
    "Prefabs/characterPopup: characterPopup/Child/character/wear/nextClassBtn",
};

// One message that a sender sends, and to whom when its template says.
struct Sending {
  std::string where;  // file and object path, for the message
  std::string message;
  engine::Object* target = nullptr;
};

std::string pathOf(const engine::Object& object) {
  std::string path = object.name();
  for (const engine::Object* up = object.parent(); up; up = up->parent()) path = up->name() + "/" + path;
  return path;
}

void add(std::vector<Sending>& out, const std::string& file, engine::Object& sender, const std::string& message,
         const engine::Handle<engine::Object>& target) {
  if (!message.empty()) out.push_back({file + ": " + pathOf(sender), message, target.get()});
}

// What each kit sender of the tree sends; the buttons a popup wires to itself are left out.
std::vector<Sending> sendingsOf(const std::string& file, engine::Object& root) {
  std::set<const engine::Object*> wired;
  for (auto* popup : root.getAllInChildren<ui_kit::UIPopup>(true))
    for (const auto* button : {popup->yesButton.get(), popup->noButton.get(), popup->closeButton.get()})
      if (button) wired.insert(&button->object());
  std::vector<Sending> out;
  for (auto* button : root.getAllInChildren<ui_kit::KitButton>(true))
    if (!wired.contains(&button->object())) add(out, file, button->object(), button->message, button->target);
  for (auto* toggle : root.getAllInChildren<ui_kit::ToggleBtn>(true))
    add(out, file, toggle->object(), toggle->message, toggle->target);
  for (auto* area : root.getAllInChildren<ui_kit::TouchArea>(true))
    add(out, file, area->object(), area->message, area->target);
  for (auto* swipe : root.getAllInChildren<ui_kit::SwipeArea>(true)) {
    add(out, file, swipe->object(), swipe->OnSwipeLeft, swipe->target);
    add(out, file, swipe->object(), swipe->OnSwipRight, swipe->target);
  }
  for (auto* cooling : root.getAllInChildren<ui_kit::CoolingBtn>(true)) {
    add(out, file, cooling->object(), cooling->message, cooling->target);
    add(out, file, cooling->object(), cooling->coolDone, cooling->target);
  }
  return out;
}

bool answers(const engine::Object& object, std::string_view message) {
  for (const engine::Component& component : object.components())
    if (component.componentClass().message(message)) return true;
  return false;
}

// Every message that a component class of the game declares, also of the classes that the code adds to objects at
// run time (a hero, an enemy): each class is registered under the name its source gives ENGINE_COMPONENT.
std::set<std::string, std::less<>> declaredMessages() {
  static const std::regex kRegistration(R"(ENGINE_COMPONENT\((\w+)\))");
  std::set<std::string, std::less<>> declared;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::filesystem::path(QUELBRINE_SOURCE_DIR) / "src")) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream file(entry.path());
    std::stringstream code;
    code << file.rdbuf();
    const std::string text = code.str();
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kRegistration); it != std::sregex_iterator(); ++it)
      if (const engine::ComponentClassInfo* info = engine::ComponentRegistry::global().find((*it)[1].str()))
        for (const auto& [message, handler] : info->messages) declared.insert(message);
  }
  return declared;
}

// A template file whose root is a Define takes its parameters from an Include, so it is no template of its own.
bool isTemplate(const std::filesystem::path& file) {
  const auto text = engine::resources::readText(file.string(), "");
  if (!text) return false;
  const std::size_t tag = text->find('<', text->find("-->") == std::string::npos ? 0 : text->rfind("-->"));
  return text->compare(tag, 7, "<Define") != 0;
}

class ButtonBindings : public testing::Test {
 protected:
  ButtonBindings() {
    world.attach(std::make_unique<engine::skeleton::SkeletonLibrary>(engine::resources::root(), atlases));
    templates.loadAllStyles();
    for (const std::string& name : app::sceneNames()) {
      scenes.push_back(std::make_unique<engine::Scene>(world, name));
      prefabs.fill(*scenes.back(), "Scenes/" + name);
      for (std::size_t i = 0; i < scenes.back()->rootCount(); ++i) roots.emplace_back(name, &scenes.back()->root(i));
    }
    const std::filesystem::path folder = engine::resources::root() / "Prefabs";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.path().extension() != ".xml") continue;
      std::filesystem::path file = entry.path().lexically_relative(engine::resources::root());
      if (!isTemplate(file)) continue;
      const std::string path = file.replace_extension().string();
      try {
        made.push_back(prefabs.instantiate(path));
      } catch (const engine::resources::ContentError& error) {
        // A part of a scene refers to the scene's objects; it is checked where the scene includes it.
        if (std::string_view(error.what()).find("from here") != std::string_view::npos) continue;
        throw;
      }
      roots.emplace_back(path, made.back().get());
    }
  }

  support::MemoryTextureMaker pages;
  engine::render::Atlases atlases{engine::render::Atlases::besideBinary(), pages};
  engine::World world;
  engine::resources::TemplateLibrary templates;
  engine::Prefabs prefabs{world, templates};
  std::vector<std::unique_ptr<engine::Scene>> scenes;
  std::vector<std::unique_ptr<engine::Object>> made;
  std::vector<std::pair<std::string, engine::Object*>> roots;  // file, root object
};

TEST_F(ButtonBindings, EveryMessageThatATemplateSendsReachesADeclaredHandler) {
  const std::set<std::string, std::less<>> declared = declaredMessages();
  ASSERT_TRUE(declared.contains("onYesClicked")) << "the registered classes are found";
  std::vector<Sending> sendings;
  for (auto& [file, root] : roots)
    for (Sending& sending : sendingsOf(file, *root)) sendings.push_back(std::move(sending));
  ASSERT_GT(sendings.size(), 10u) << "the content has its buttons";
  for (const Sending& sending : sendings) {
    if (kNeverShown.contains(sending.where)) continue;
    if (sending.target)
      EXPECT_TRUE(answers(*sending.target, sending.message))
          << sending.where << " sends \"" << sending.message << "\" to " << pathOf(*sending.target)
          << ", which has no such handler";
    else
      EXPECT_TRUE(declared.contains(sending.message))
          << sending.where << " sends \"" << sending.message << "\", which no component declares";
  }
}

}  // namespace
}  // namespace quelbrine
