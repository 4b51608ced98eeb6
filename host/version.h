// The project's version, as the build gives it ("0.2.0").
#pragma once

namespace pixhost {

const char* ProjectVersion();

}  // namespace pixhost
