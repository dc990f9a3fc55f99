// Registers the outside services' types that content can name: the camera shake impulse and
// the localization tables, their list and the localized-text field.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace sdk {

void RegisterSdkTypes(engine::TypeRegistry& types);

}  // namespace sdk
