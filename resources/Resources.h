// The resources of mervolt.qrc live in a static library, whose registration the linker would
// drop as unreferenced; whoever reads a resource calls InitMervoltResources() first.
#pragma once

// Registers the resources once; later calls do nothing.
void InitMervoltResources();
