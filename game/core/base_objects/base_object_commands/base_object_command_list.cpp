/*
 * Runs commands against an entity from the back of a single list. Init copies the designer's
 * assets into it as plain addresses, so commands inserted after Init run before the assets.
 */
#include "game/core/base_objects/base_object_commands/base_object_command_list.h"

#include <algorithm>
#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/scene_object.h"
#include "game/core/base_objects/base_object.h"

namespace GameCore::BaseObjects::BaseObjectCommands {

void BaseObjectCommandList::Register(engine::TypeRegistry& types) {
  types.Add<BaseObjectCommandList>("BaseObjectCommandList", "GameCore.BaseObjects.BaseObjectCommands")
      .Field("_soCommands", &BaseObjectCommandList::_soCommands, "command assets; run from the last to the first");
}

void BaseObjectCommandList::Init(BaseObject& invoker) {
  _invoker = invoker;
  // An unset asset becomes a null entry, which faults only when a run reaches it. A second Init
  // would append the assets again.
  for (const engine::Handle<ABaseObjectSOCommand>& command : _soCommands) _commands.push_back(command.Lock());
}

void BaseObjectCommandList::Insert(IBaseObjectCommand* command) { _commands.push_back(command); }

void BaseObjectCommandList::Remove(IBaseObjectCommand* command) {
  // One call undoes one Insert: removing A from A, B, A leaves B, A.
  auto it = std::find(_commands.begin(), _commands.end(), command);
  if (it != _commands.end()) _commands.erase(it);
}

void BaseObjectCommandList::Execute(BaseObject& invoker) {
  // The test precedes the decrement because i is unsigned: three entries give 2, 1, 0, and an
  // empty list runs nothing.
  for (size_t i = _commands.size(); i-- > 0;) {
    IBaseObjectCommand* command = _commands.at(i);
    if (!command)
      throw engine::MissingReferenceError("command " + std::to_string(i) + " of the list run on " +
                                          invoker.Object().Name() + " is not set");
    command->Execute(invoker);
  }
}

void BaseObjectCommandList::Execute() {
  if (BaseObject* invoker = _invoker.Lock()) Execute(*invoker);
}

}  // namespace GameCore::BaseObjects::BaseObjectCommands
