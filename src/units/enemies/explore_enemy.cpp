/*
 * Registers the explore enemy as a component; its behaviour sits inline in the class.
 */
#include "units/enemies/explore_enemy.h"

namespace quelbrine {

ENGINE_COMPONENT(ExploreEnemy);

}  // namespace quelbrine
