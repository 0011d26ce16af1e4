#include "calc/directions/primary_directions_class.h"

namespace zn {

std::unique_ptr<PrimaryDirectionsClass> PrimaryDirections;
std::unique_ptr<PrimaryVanDamClass> PrimaryVanDam;

} // namespace zn
