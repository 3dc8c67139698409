#pragma once

#include <filesystem>
#include <vector>

#include "baker/recipe.h"
#include "baker/sheet.h"

namespace baker {

// Every sprite that a folder bakes: the sheets' data-sprite groups, then the definition files in order, a
// later definition of a name replacing the earlier one. Sorted by name. Throws BakeError at the first fault.
std::vector<Recipe> collectRecipes(const std::vector<Sheet>& sheets,
                                   const std::vector<std::filesystem::path>& definitionFiles);

}  // namespace baker
