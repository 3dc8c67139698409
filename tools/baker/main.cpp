// quelbrine-bake ART_FOLDER OUT_FOLDER: bakes one folder of art into an atlas (pages and index).
// quelbrine-bake --check-names BAKED_FOLDER: fails when two atlases of the folder hold a sprite of the same name.
#include <cstdio>
#include <exception>
#include <string_view>

#include "baker/bake.h"
#include "baker/bake_error.h"
#include "engine/resources/content_error.h"

int main(int argc, char** argv) {
  const bool checkNames = argc == 3 && std::string_view(argv[1]) == "--check-names";
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ART_FOLDER OUT_FOLDER\n       %s --check-names BAKED_FOLDER\n", argv[0], argv[0]);
    return 2;
  }
  try {
    if (checkNames)
      baker::checkNames(argv[2]);
    else
      baker::bakeFolder(argv[1], argv[2]);
  } catch (const baker::BakeError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  } catch (const engine::resources::ContentError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
