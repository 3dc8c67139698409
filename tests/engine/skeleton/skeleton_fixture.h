#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/sprite_frame.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_library.h"

namespace engine::skeleton::testing {

// Sprites by name, each a box of its own size around its pivot.
class Sprites : public render::SpriteSource {
 public:
  void add(const std::string& name, Rect box, Rect uv = {{0, 0}, {1, 1}}) { frames_[name] = {nullptr, uv, box, {}}; }
  const render::SpriteFrame* findSprite(std::string_view name) const override {
    const auto found = frames_.find(std::string(name));
    return found == frames_.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::string, render::SpriteFrame> frames_;
};

// A resources folder of its own for each test, with skeleton files written into it.
class SkeletonTest : public ::testing::Test {
 protected:
  SkeletonTest() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            ("skeleton-" + std::to_string(getpid()) + "-" + test->test_suite_name() + "-" + test->name());
    std::filesystem::create_directories(root_);
  }
  ~SkeletonTest() override { std::filesystem::remove_all(root_); }

  void write(const std::string& path, std::string_view text) {
    const std::filesystem::path file = root_ / (path + ".xml");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  std::shared_ptr<const SkeletonData> load(const std::string& path) { return library().load(path); }

  // The message of the error that loading raises, or "" when it loads.
  std::string failure(const std::string& path) {
    try {
      SkeletonLibrary(root_, sprites_).load(path);
    } catch (const SkeletonError& error) {
      return error.what();
    }
    return "";
  }

  SkeletonLibrary& library() {
    if (!library_) library_ = std::make_unique<SkeletonLibrary>(root_, sprites_);
    return *library_;
  }

  Sprites sprites_;
  std::filesystem::path root_;
  std::unique_ptr<SkeletonLibrary> library_;
};

}  // namespace engine::skeleton::testing
