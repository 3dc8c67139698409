/*
 * Writes the packed pages of one atlas as PNG files with a JSON index, and merges several such
 * indexes into one catalogue that maps a sprite's name to its atlas. writeAtlas pairs pictures
 * with placements by position, so both lists must run in the same order. writeCatalogue reads back
 * the "atlas", "sprites" and "source" keys that writeAtlas and entryOf wrote, so those keys must
 * change on both sides together.
 */
#include "baker/atlas_files.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "baker/folder.h"
#include "baker/png_file.h"

namespace baker {

namespace {

using Json = nlohmann::ordered_json;

std::string pageName(std::size_t page) { return "page" + std::to_string(page) + ".png"; }

void writeText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  // The flush brings a failed open or write to light here; left to the destructor, the error would
  // pass in silence.
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

std::string placeText(const SourcePlace& place) { return place.file + ":" + std::to_string(place.line); }

Json entryOf(const Picture& picture, const Placement& at) {
  const Drawable& sprite = *picture.sprite;
  // The y range is flipped below: min.y 10 and max.y 30 become a lower edge of -30, with the
  // height 20 unchanged.
  const engine::Rect& box = picture.box;
  Json entry;
  entry["page"] = at.page;
  entry["rect"] = {at.x, at.y, picture.image.width, picture.image.height};
  // The sheet's y points down; the index's, like the game's, up.
  entry["box"] = {box.min.x, -box.max.y, box.size().x, box.size().y};
  // "slice" and "tile" are left out when the sprite has none, so a reader must treat both as
  // optional.
  if (sprite.slice) entry["slice"] = {sprite.slice->left, sprite.slice->top, sprite.slice->right, sprite.slice->bottom};
  entry["scale"] = sprite.scale;
  if (sprite.tileX) entry["tile"] = "x";
  entry["source"] = placeText(sprite.where);
  return entry;
}

}  // namespace

void writeAtlas(const std::filesystem::path& out, const std::string& atlas, const std::vector<Picture>& pictures,
                const Pages& pages) {
  std::filesystem::create_directories(out);
  // Each PNG directly in the folder goes, whatever its name, so `out` must hold no other pictures.
  for (const auto& entry : std::filesystem::directory_iterator(out))
    if (entry.path().extension() == ".png") std::filesystem::remove(entry.path());

  Json pageNames = Json::array();
  for (std::size_t page = 0; page < pages.pages.size(); ++page) {
    writePng(out / pageName(page), pages.pages[page]);
    pageNames.push_back(pageName(page));
  }
  // One sprite a line, so that a person can read and compare indexes.
  std::string text = "{\n \"atlas\": " + Json(atlas).dump() + ",\n \"pages\": " + pageNames.dump() + ",\n";
  text += " \"sprites\": {";
  for (std::size_t i = 0; i < pictures.size(); ++i)
    text += std::string(i == 0 ? "\n" : ",\n") + "  " + Json(pictures[i].sprite->name).dump() + ": " +
            entryOf(pictures[i], pages.placements[i]).dump();
  // With no pictures the loop adds nothing, and these closing braces still complete valid JSON.
  writeText(out / "index.json", text + "\n }\n}\n");
}

void writeCatalogue(const std::filesystem::path& out, const std::vector<std::filesystem::path>& indexes) {
  Json catalogue;
  catalogue["sprites"] = Json::object();
  std::map<std::string, std::string> sources;
  for (const auto& file : indexes) {
    std::ifstream in(file);
    const Json index = Json::parse(in);
    const std::string atlas = index.at("atlas");
    for (const auto& [name, sprite] : index.at("sprites").items()) {
      const std::string source = sprite.at("source");
      // The throw comes before the catalogue is written, so a clash leaves an earlier catalogue as
      // it was.
      if (const auto other = sources.find(name); other != sources.end())
        throw std::runtime_error(source + ": \"" + name + "\" is baked twice: its name is also drawn at " +
                                 other->second);
      sources[name] = source;
      catalogue["sprites"][name] = atlas;
    }
  }
  writeText(out, catalogue.dump(1) + "\n");
}

}  // namespace baker
