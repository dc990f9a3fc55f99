// The one line a transition writes when the core binds it without the parts it needs; such a
// transition stays unconnected and does nothing.
#pragma once

#include <initializer_list>
#include <utility>

namespace UIC {

class ScreenLogicExtension;

// Each part is a name and whether it is missing. Warns "<Type> on '<object>': no <part>, no
// <part> set, so it does nothing" when any is; true when it did.
bool WarnUnsetFields(ScreenLogicExtension& transition, std::initializer_list<std::pair<const char*, bool>> parts);

}  // namespace UIC
