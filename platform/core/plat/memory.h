#pragma once

namespace plat {

// Hands the heap's free memory back to the system, after a large structure
// was freed that the program will not soon build again.
void ReturnFreeMemory();

}  // namespace plat
