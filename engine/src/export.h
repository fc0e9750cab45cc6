// The engine is one shared library used by both the host and the application library,
// so both see the same messenger and the same checks.
#pragma once

#define KORVELLA_ENGINE_EXPORT __attribute__((visibility("default")))
