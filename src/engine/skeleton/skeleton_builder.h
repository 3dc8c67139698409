#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite_frame.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_source.h"

namespace engine::skeleton {

// Understands merged skeleton files: names become indices, texts numbers, keys curves.
SkeletonData build(const source::Skeleton& skeleton, std::string path, const render::SpriteSource& sprites);

namespace building {

// Reads attribute values with the skeleton's variables put in.
class Reader {
 public:
  explicit Reader(const std::vector<source::Attribute>& variables) : variables_(variables) {}

  std::string text(const source::Attribute& attribute) const;
  double number(const source::Attribute& attribute) const;
  // Reads part of the attribute's value, such as a key's time, as a number; a fault names the attribute's place.
  double number(const source::Attribute& attribute, std::string_view text) const;

  std::string text(const source::Element& element, std::string_view name, std::string_view fallback) const;
  double number(const source::Element& element, std::string_view name, double fallback) const;

  // Every attribute of the element must be one of these.
  static void allow(const source::Element& element, std::initializer_list<std::string_view> known);

 private:
  const std::vector<source::Attribute>& variables_;
};

std::vector<Animation> buildAnimations(const source::Skeleton& skeleton, const SkeletonData& data,
                                       const Reader& reader);

}  // namespace building
}  // namespace engine::skeleton
