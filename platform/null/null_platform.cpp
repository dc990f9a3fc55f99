#include "platform/null/null_platform.h"

namespace platform {

void NullPlatform::Frame() { world_.Tick(step_); }

void NullPlatform::RunFor(double seconds) { world_.RunFor(seconds, step_); }

}  // namespace platform
