// quelbrine-bake ART_FOLDER OUT_FOLDER: bakes one folder of art into an atlas (pages and index).
#include <cstdio>
#include <exception>

#include "baker/bake.h"
#include "baker/bake_error.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ART_FOLDER OUT_FOLDER\n", argv[0]);
    return 2;
  }
  try {
    baker::bakeFolder(argv[1], argv[2]);
  } catch (const baker::BakeError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
