/*
 * Fills one type registry with the game's types by calling each one's own registration function in
 * a fixed sequence. What a type is called and which fields designers see is decided in that type's
 * source, not here; the caller's registry is all that passes from call to call. The groups run
 * from the core framework through services, track, players and audio to the UI and the game's
 * screens. Base types go ahead of the types that name them through Base, as AReference<> does
 * before BoolReference and ARuntimeList before RuntimeList. Adding a type takes two edits: its
 * header above and one call below.
 */
#include "game/game_types.h"

#include "game/analytics_ads/ad_manager.h"
#include "game/analytics_ads/ad_runner.h"
#include "game/analytics_ads/analytics_proxy_service.h"
#include "game/analytics_ads/attribution_man.h"
#include "game/analytics_ads/death_type.h"
#include "game/analytics_ads/local_notifications.h"
#include "game/analytics_ads/vantor_ads_analytics.h"
#include "game/analytics_ads/vantor_ads_data.h"
#include "game/analytics_ads/vantor_ads_manager.h"
#include "game/audio/audio_controller.h"
#include "game/audio/audio_manager.h"
#include "game/audio/audio_object.h"
#include "game/audio/audio_service.h"
#include "game/audio/background_sound_controller.h"
#include "game/audio/proximity_audio_manager.h"
#include "game/audio/proximity_sound_entry.h"
#include "game/audio/sound_entry.h"
#include "game/audio/sound_entry_so.h"
#include "game/core/base_objects/base_component.h"
#include "game/core/base_objects/base_object.h"
#include "game/core/base_objects/base_object_commands/a_base_object_so_command.h"
#include "game/core/base_objects/base_object_commands/base_object_command_list.h"
#include "game/core/commands/enquable_velmo_event.h"
#include "game/core/commands/so_command.h"
#include "game/core/commands/velmo_event_command.h"
#include "game/core/controllers/a_controller.h"
#include "game/core/controllers/controllers_core.h"
#include "game/core/runtime_lists/a_runtime_list.h"
#include "game/core/runtime_lists/runtime_list.h"
#include "game/core/runtime_lists/runtime_listed.h"
#include "game/core/runtime_lists/runtime_multiple_listed.h"
#include "game/core/services/a_service.h"
#include "game/core/services/services_container.h"
#include "game/core/variables/a_reference.h"
#include "game/core/variables/bool_reference.h"
#include "game/core/variables/bool_variable.h"
#include "game/core/variables/command_list_reference.h"
#include "game/core/variables/command_list_variable.h"
#include "game/core/variables/float_reference.h"
#include "game/core/variables/float_variable.h"
#include "game/core/variables/int_reference.h"
#include "game/core/variables/int_variable.h"
#include "game/core/variables/string_reference.h"
#include "game/core/variables/string_variable.h"
#include "game/core/variables/transform_reference.h"
#include "game/core/variables/transform_variable.h"
#include "game/players/ai/ai_difficulty_controller.h"
#include "game/players/ai/ai_logic.h"
#include "game/players/ai/clock.h"
#include "game/players/ai/difficulty_curve.h"
#include "game/players/ai/forward_raycaster_ai.h"
#include "game/players/ai/random_jumper_ai.h"
#include "game/players/followers/camera_followable.h"
#include "game/players/followers/camera_shaker.h"
#include "game/players/followers/camera_shaker_reference.h"
#include "game/players/followers/point_follower.h"
#include "game/players/followers/z_followable.h"
#include "game/players/followers/z_follower.h"
#include "game/players/jumping/jump_command.h"
#include "game/players/jumping/jumpable.h"
#include "game/players/jumping/mouse_up_down_listener.h"
#include "game/players/jumping/player_identity.h"
#include "game/players/views/flying_stat_view.h"
#include "game/players/views/view.h"
#include "game/players/views/view_data.h"
#include "game/pooling/object_pool.h"
#include "game/pooling/poolable_object.h"
#include "game/screens/a_button_extension.h"
#include "game/screens/localized_text.h"
#include "game/screens/main/change_language_button.h"
#include "game/screens/main/interstital_runner.h"
#include "game/screens/main/nickname_input_field.h"
#include "game/screens/main/no_ads_button.h"
#include "game/screens/main/play_sound_on_button.h"
#include "game/screens/main/screen_hider.h"
#include "game/screens/main/ui_bool_switcher_button.h"
#include "game/screens/random_color.h"
#include "game/screens/result/completed_round_header.h"
#include "game/screens/result/completed_rounds_bar.h"
#include "game/screens/result/result_next_action_button.h"
#include "game/screens/result/result_screen_sound.h"
#include "game/screens/result/results_list.h"
#include "game/screens/result/results_list_container.h"
#include "game/screens/revive/reborn_for_ad_slider.h"
#include "game/screens/revive/restart_for_ad_button.h"
#include "game/screens/revive/ui_skip_reborn_button.h"
#include "game/screens/round/anim_music_linker.h"
#include "game/screens/round/debug_round_start_counter.h"
#include "game/screens/round/level_round_panel.h"
#include "game/screens/round/progress_bar.h"
#include "game/screens/round/round_starter.h"
#include "game/services/frame_rate_service.h"
#include "game/services/player_data_service.h"
#include "game/services/player_location_service.h"
#include "game/services/player_profile.h"
#include "game/services/scenes_service.h"
#include "game/session/camera_point.h"
#include "game/session/complete_round_handler.h"
#include "game/session/complete_round_handler_reference.h"
#include "game/session/names_list.h"
#include "game/session/player_killer_reference.h"
#include "game/session/player_lines_range.h"
#include "game/session/player_range_tester.h"
#include "game/session/player_spawner.h"
#include "game/session/players_killer.h"
#include "game/session/session_players_reference.h"
#include "game/session/session_players_variable.h"
#include "game/session/session_state_controller.h"
#include "game/session/spawn_point.h"
#include "game/session/spawn_point_reference.h"
#include "game/session/spawn_point_variable.h"
#include "game/track/chunks/chunk_collection.h"
#include "game/track/chunks/chunk_data.h"
#include "game/track/chunks/chunk_prefab.h"
#include "game/track/chunks/chunk_spawner.h"
#include "game/track/chunks/next_chunk_entry.h"
#include "game/track/commands/other/activate_object_group_on_time.h"
#include "game/track/commands/other/kill_player.h"
#include "game/track/commands/sounds/play_ranged_sound_command.h"
#include "game/track/commands/sounds/play_sound_command.h"
#include "game/track/commands/transformations/a_move_at_delta.h"
#include "game/track/commands/transformations/change_scale.h"
#include "game/track/commands/transformations/move_object_at_delta.h"
#include "game/track/commands/transformations/move_object_view_at_delta.h"
#include "game/track/commands/transformations/move_object_view_at_vector.h"
#include "game/track/commands/triggerable/cancel_state_punch.h"
#include "game/track/commands/triggerable/do_base_object_command_at_invoker_on_enter.h"
#include "game/track/commands/triggerable/do_camera_shake.h"
#include "game/track/commands/triggerable/follow_hitpoint.h"
#include "game/track/commands/triggerable/follow_hitpoint_height.h"
#include "game/track/commands/triggerable/move_object_on_enter.h"
#include "game/track/commands/triggerable/on_trigger_change_scale.h"
#include "game/track/commands/triggerable/play_ranged_sound_on_enter.h"
#include "game/track/commands/triggerable/play_sound_on_trigger.h"
#include "game/track/commands/triggerable/play_sound_so.h"
#include "game/track/commands/triggerable/punch_on_enter.h"
#include "game/track/commands/triggerable/punch_safe_unsafe.h"
#include "game/track/commands/triggerable/register_player_complete_round.h"
#include "game/track/commands/triggerable/set_target_anim_trigger.h"
#include "game/track/commands/triggerable/simple_kill_object.h"
#include "game/track/commands/triggerable/spawn_object_at_trigger.h"
#include "game/track/commands/triggerable/stop_sound_so.h"
#include "game/track/commands/triggerable/throttled_sound_command.h"
#include "game/track/commands/view/set_view_anim_trigger.h"
#include "game/track/obstacles/obstacle_identity.h"
#include "game/track/obstacles/obstacle_identity_safe_unsafe_puncher.h"
#include "game/track/obstacles/obstacle_safe_switcher.h"
#include "game/track/obstacles/safe_unsafe_triggerable.h"
#include "game/track/obstacles/stay_affectable.h"
#include "game/track/obstacles/stay_affector.h"
#include "game/track/spawners/destroy_timer.h"
#include "game/track/spawners/glideable.h"
#include "game/track/spawners/movable.h"
#include "game/track/spawners/movable_object_spawner.h"
#include "game/track/spawners/object_activator_group.h"
#include "game/track/spawners/obstacle_spawner.h"
#include "game/track/spawners/obstacle_spawner_entry.h"
#include "game/track/spawners/on_trigger_active_group.h"
#include "game/track/spawners/random_view.h"
#include "game/track/zones/a_triggerable_so_command.h"
#include "game/track/zones/triggerable.h"
#include "game/ui_core/helpers/button_connector.h"
#include "game/ui_core/helpers/ui_canvas_raycaster_entry.h"
#include "game/ui_core/helpers/ui_component_disabler.h"
#include "game/ui_core/helpers/ui_tovan_disabler.h"
#include "game/ui_core/screen_group_element.h"
#include "game/ui_core/screen_logic_extension.h"
#include "game/ui_core/screen_switchers/a_screen_switcher.h"
#include "game/ui_core/screen_switchers/active_switcher.h"
#include "game/ui_core/screen_switchers/canvas_switcher.h"
#include "game/ui_core/screen_switchers/move_screen_switch.h"
#include "game/ui_core/screen_switchers/raycaster_switcher.h"
#include "game/ui_core/screen_switchers/sleep_swithcer.h"
#include "game/ui_core/screen_switchers/velmo_anim_screen_switch.h"
#include "game/ui_core/transitions/a_core_button_transition.h"
#include "game/ui_core/transitions/ui_prev_screen_transition.h"
#include "game/ui_core/transitions/ui_reset_stack_transition.h"
#include "game/ui_core/transitions/ui_sub_core_transition.h"
#include "game/ui_core/transitions/ui_transition.h"
#include "game/ui_core/transitions/ui_transition_entry.h"
#include "game/ui_core/uic_button.h"
#include "game/ui_core/ui_container.h"
#include "game/ui_core/ui_core.h"
#include "game/ui_core/ui_screen.h"
#include "game/ui_core/ui_screen_anim_support.h"

// Runs straight through with no branch or check between the calls, so an exception from one leaves
// the registry holding the types before it and skips the rest. A type whose call is missing still
// compiles, but this function does not add it, and nothing here reports that.
void RegisterGameTypes(engine::TypeRegistry& types) {
  // Core framework: shared variables and references.
  GameCore::Variables::BoolVariable::Register(types);
  // The bool, int, float and string variables each describe _value themselves, because
  // AVariable<T> is a template without a Register of its own. The live value is not described: an
  // IntVariable with _value 3 that was set to 5 reads 5 until the next load, and 3 after it.
  GameCore::Variables::IntVariable::Register(types);
  GameCore::Variables::FloatVariable::Register(types);
  GameCore::Variables::StringVariable::Register(types);
  // Registered by name only, with no field. A load copies the default-constructed _value handle
  // over the live one, so a scene object set earlier has to be set again afterwards.
  GameCore::Variables::TransformVariable::Register(types);
  // Adds a method where the number and text variables add a field: Execute can be called by name,
  // while the list itself is left undescribed. The constructor creates that list, so a new asset
  // has one to run, even if it is empty.
  GameCore::Variables::CommandListVariable::Register(types);
  // This variable and the next belong to the game's own GameLogic::Data namespace, not to the
  // core, but are kept with the other shared variables and ahead of the references.
  GameLogic::Data::SessionPlayersVariable::Register(types);
  GameLogic::Data::SpawnPointVariable::Register(types);
  // The untyped AReference<> contributes just UseReference and is marked abstract. The typed
  // AReference<Ref, Var> layer has no registration of its own, so the core references below name
  // this type as their base and add their own fields; it therefore stands before them.
  GameCore::Variables::AReference<>::Register(types);
  // With UseReference false and Constant true, a BoolReference yields true whatever its Variable
  // holds. With UseReference true it reads the variable, and one that is not set throws at that
  // read, not during registration.
  GameCore::Variables::BoolReference::Register(types);
  GameCore::Variables::IntReference::Register(types);
  GameCore::Variables::FloatReference::Register(types);
  GameCore::Variables::StringReference::Register(types);
  // Offers a Constant as well as a Variable, although TransformVariable itself registers no value
  // field.
  GameCore::Variables::TransformReference::Register(types);
  // Describes the Variable but no Constant, unlike the other core references. A constant list
  // comes from code, through the constructor that takes one or through the first Insert in
  // constant mode; until then Execute throws engine::MissingReferenceError.
  GameCore::Variables::CommandListReference::Register(types);
  GameLogic::Data::SessionPlayersReference::Register(types);
  GameLogic::Data::SpawnPointReference::Register(types);

  // Core framework: commands.
  GameCore::Commands::SOCommand::Register(types);
  // This group holds just the general commands. Those for base objects follow with the base
  // objects, and the jump and zone commands come with their own features further down.
  GameCore::Commands::VelmoEventCommand::Register(types);
  GameCore::Commands::EnquableVelmoEvent::Register(types);

  // Core framework: controllers and services.
  GameCore::Controllers::AController::Register(types);
  // The game's own controllers live in GameLogic::Controllers and are registered with the feature
  // they serve: ChunkSpawner with the chunks, PlayerSpawner with the session, AudioController with
  // the audio.
  GameCore::Controllers::ControllersCore::Register(types);
  GameCore::Services::AService::Register(types);
  // The container's _services field is a list of AService handles, and AService has been added
  // just before. The order in which service types are registered in this function does not decide
  // how they start: the container caches and initialises them in the order of its own list.
  GameCore::Services::ServicesContainer::Register(types);

  // Core framework: base objects, their commands and runtime lists.
  GameCore::BaseObjects::BaseComponent::Register(types);
  GameCore::BaseObjects::BaseObject::Register(types);
  GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand::Register(types);
  GameCore::BaseObjects::BaseObjectCommands::BaseObjectCommandList::Register(types);
  GameCore::RuntimeLists::ARuntimeList::Register(types);
  // Names ARuntimeList, added on the line before, as its base. Neither of the two describes
  // _objects, so the entries are not designer data; they arrive at run time through Inject or
  // SetObjects.
  GameCore::RuntimeLists::RuntimeList::Register(types);
  // Names BaseComponent, from the head of this group, as its base. Its _list accepts any
  // ARuntimeList, whereas the _lists of RuntimeMultipleListed hold RuntimeList handles, so another
  // class derived from ARuntimeList would fit the first and not the second.
  GameCore::RuntimeLists::RuntimeListed::Register(types);
  GameCore::RuntimeLists::RuntimeMultipleListed::Register(types);

  // Object pool.
  Pelk::Pooling::PoolableObject::Register(types);
  Pelk::Pooling::ObjectPool::Register(types);

  // Analytics: the death type, the service, the facade, the attribution start and the
  // publisher data.
  GameLogic::Services::Analytics::RegisterDeathType(types);
  // RegisterDeathType, called just above, is the one entry here that is not a function named
  // Register, so a text search for "::Register(" passes over it.
  GameLogic::Services::Analytics::AnalyticsProxyService::Register(types);
  // This type and the two after it are named without a namespace, unlike the analytics service
  // before them, so another global class of the same name would clash with them.
  VantorAdsAnalytics::Register(types);
  VantorAdsData::Register(types);
  AttributionMan::Register(types);

  // Ads: the manager of the mediation SDK, its facade for UI code and the start-up attempt.
  AdManager::Register(types);
  VantorAdsManager::Register(types);
  // The one ads type here that is named with a namespace, although its header sits in
  // game/analytics_ads beside those of the two managers above.
  GameLogic::Services::ADRunner::Register(types);

  // The reminders scheduled while the player is away.
  LocalNotifications::Register(types);

  // Random look of decorated objects.
  RandomColor::Register(types);

  // Player data and application services.
  GameLogic::Services::PlayerDataService::Register(types);
  // AudioService shares the GameLogic::Services namespace with these types but is registered in
  // the audio group, because this list follows subject more than namespace.
  GameLogic::Services::PlayerProfile::Register(types);
  GameLogic::Services::PlayerLocationService::Register(types);
  GameLogic::Services::ScenesService::Register(types);
  GameLogic::Services::FrameRateService::Register(types);

  // Track chunks: the chunk graph's data, the chunk templates' marker and the track assembly.
  GameLogic::Data::Chunks::NextChunkEntry::Register(types);
  GameLogic::Data::Chunks::ChunkData::Register(types);
  GameLogic::Data::Chunks::ChunkCollection::Register(types);
  GameLogic::Data::Chunks::ChunkPrefab::Register(types);
  // The chunk data types above are in GameLogic::Data::Chunks, while the spawner is in
  // GameLogic::Controllers, even though the headers share one directory.
  GameLogic::Controllers::ChunkSpawner::Register(types);

  // Jumping and player identity.
  GameLogic::Components::PlayerIdentity::Register(types);
  GameLogic::Components::Jumpable::Register(types);
  GameLogic::Components::MouseUpDownListener::Register(types);
  // Jumpable is a namespace in this name, whereas the Jumpable registered two lines up is a type
  // in GameLogic::Components. Keep the full qualification: using-directives for both parent
  // namespaces would make the bare name ambiguous.
  GameLogic::Commands::Jumpable::JumpCommand::Register(types);

  // Trigger zones and obstacles.
  GameLogic::Commands::Triggerable::ATriggerableSOCommand::Register(types);
  // The same split occurs here: this Triggerable is a type in GameLogic::Components, while the
  // command registered just before it belongs to the namespace GameLogic::Commands::Triggerable.
  GameLogic::Components::Triggerable::Register(types);
  GameLogic::Components::ObstacleIdentity::Register(types);
  GameLogic::Components::SafeUnsafeTriggerable::Register(types);
  GameLogic::Components::ObstacleSafeSwitcher::Register(types);
  GameLogic::Components::ObstacleIdentitySafeUnsafePuncher::Register(types);
  GameLogic::Components::StayAffector::Register(types);
  GameLogic::Components::StayAffectable::Register(types);

  // The commands of zones and entities.
  GameLogic::Commands::Triggerable::CancelStatePunch::Register(types);
  // The includes are sorted by path but the calls are grouped by subject, so PunchSafeUnsafe
  // stands beside CancelStatePunch. When checking that a header's type has its call, compare the
  // two lists by name; position in one says nothing about position in the other.
  GameLogic::Commands::Triggerable::PunchSafeUnsafe::Register(types);
  GameLogic::Commands::Triggerable::DoBaseObjectCommandAtInvokerOnEnter::Register(types);
  GameLogic::Commands::Triggerable::DoCameraShake::Register(types);
  GameLogic::Commands::Triggerable::FollowHitpoint::Register(types);
  GameLogic::Commands::Triggerable::FollowHitpointHeight::Register(types);
  GameLogic::Commands::Triggerable::MoveObjectOnEnter::Register(types);
  GameLogic::Commands::Triggerable::OnTriggerChangeScale::Register(types);
  // Stands ahead of the sound commands that follow, although its header sorts last in its
  // directory. Before re-sorting these lines, check whether a type below names it as its base.
  GameLogic::Commands::Triggerable::ThrottledSoundCommand::Register(types);
  GameLogic::Commands::Triggerable::PlayRangedSoundOnEnter::Register(types);
  GameLogic::Commands::Triggerable::PlaySoundOnTrigger::Register(types);
  GameLogic::Commands::Triggerable::PlaySoundSO::Register(types);
  GameLogic::Commands::Triggerable::StopSoundSO::Register(types);
  GameLogic::Commands::Triggerable::PunchOnEnter::Register(types);
  GameLogic::Commands::Triggerable::RegisterPlayerCompleteRound::Register(types);
  GameLogic::Commands::Triggerable::SetTargetAnimTrigger::Register(types);
  GameLogic::Commands::Triggerable::SimpleKillObject::Register(types);
  GameLogic::Commands::Triggerable::SpawnObjectAtTrigger::Register(types);
  // From here on the commands leave the Triggerable namespace. View, Transformations, Sounds and
  // Other each match a subdirectory of game/track/commands, which is where to look for the
  // headers.
  GameLogic::Commands::View::SetViewAnimTrigger::Register(types);
  GameLogic::Commands::Transformations::ChangeScale::Register(types);
  GameLogic::Commands::Transformations::AMoveAtDelta::Register(types);
  GameLogic::Commands::Transformations::MoveObjectAtDelta::Register(types);
  GameLogic::Commands::Transformations::MoveObjectViewAtDelta::Register(types);
  GameLogic::Commands::Transformations::MoveObjectViewAtVector::Register(types);
  // PlayRangedSoundCommand and PlaySoundCommand are separate types from PlayRangedSoundOnEnter and
  // PlaySoundOnTrigger above, so each of them needs its own call.
  GameLogic::Commands::Sounds::PlayRangedSoundCommand::Register(types);
  GameLogic::Commands::Sounds::PlaySoundCommand::Register(types);
  GameLogic::Commands::Other::KillPlayer::Register(types);
  GameLogic::Commands::Other::ActivateObjectGroupOnTime::Register(types);

  // Computer opponents: decisions, their clock and the difficulty over the level.
  GameLogic::AI::AILogic::Register(types);
  GameLogic::AI::RandomJumperAI::Register(types);
  GameLogic::AI::ForwardRaycasterAI::Register(types);
  // The headers of this group share game/players/ai, but the types are spread over four
  // namespaces: AI for the decisions, then Components for the clock, Data for the curve and
  // Controllers for the difficulty controller.
  GameLogic::Components::Clock::Register(types);
  GameLogic::Data::DifficultyCurve::Register(types);
  GameLogic::Controllers::AIDifficultyController::Register(types);

  // Followers, views and camera.
  GameLogic::Components::PointFollower::Register(types);
  GameLogic::Components::ZFollower::Register(types);
  GameLogic::Components::ZFollowable::Register(types);
  GameLogic::Components::CameraFollowable::Register(types);
  // The reference is in GameLogic::Data and the shaker that follows is in GameLogic::Components;
  // they are two registrations, and the reference goes first.
  GameLogic::Data::CameraShakerReference::Register(types);
  GameLogic::Components::CameraShaker::Register(types);
  GameLogic::Components::FlyingStatView::Register(types);
  // ViewData has a namespace of its own, BaseObjectViews, and comes before the View type in
  // Components. Neither is related by name lookup to the namespace GameLogic::Commands::View used
  // in the command group.
  GameLogic::BaseObjectViews::ViewData::Register(types);
  GameLogic::Components::View::Register(types);

  // Spawners and timed objects on the chunks.
  GameLogic::Components::ObstacleSpawnerEntry::Register(types);
  // The entry type goes in just before its spawner, the same arrangement as NextChunkEntry before
  // ChunkData and SoundEntry before AudioManager.
  GameLogic::Components::ObstacleSpawner::Register(types);
  GameLogic::Components::Movable::Register(types);
  GameLogic::Components::MovableObjectSpawner::Register(types);
  GameLogic::Components::ObjectActivatorGroup::Register(types);
  GameLogic::Components::OnTriggerActiveGroup::Register(types);
  GameLogic::Components::DestroyTimer::Register(types);
  GameLogic::Components::Glideable::Register(types);
  GameLogic::Components::RandomView::Register(types);

  // Session players and spawning, round completion and elimination.
  GameLogic::Data::NamesList::Register(types);
  GameLogic::Data::PlayerLinesRange::Register(types);
  // This reference and the next are kept with the session types, away from the group at the top
  // that begins with AReference<>, so a search for references has to cover both places.
  GameLogic::Data::CompleteRoundHandlerReference::Register(types);
  GameLogic::Data::PlayerKillerReference::Register(types);
  // Only the component is added here. SpawnPointVariable and SpawnPointReference went in with the
  // shared variables and references at the top.
  GameLogic::Components::SpawnPoint::Register(types);
  GameLogic::Components::CameraPoint::Register(types);
  GameLogic::Components::PlayerRangeTester::Register(types);
  GameLogic::Controllers::PlayerSpawner::Register(types);
  GameLogic::Controllers::CompleteRoundHandler::Register(types);
  // The controller's name has the plural Players, while the reference registered above is
  // PlayerKillerReference; a search for one spelling does not find the other.
  GameLogic::Controllers::PlayersKiller::Register(types);

  // The session state machine.
  GameLogic::Controllers::SessionStateController::Register(types);

  // Sound manager and game audio.
  Pelk::Audio::SoundEntry::Register(types);
  Pelk::Audio::AudioObject::Register(types);
  Pelk::Audio::AudioManager::Register(types);
  GameLogic::Audio::ProximitySoundEntry::Register(types);
  GameLogic::Audio::ProximityAudioManager::Register(types);
  GameLogic::Services::AudioService::Register(types);
  GameLogic::Controllers::BackgroundSoundController::Register(types);
  GameLogic::Controllers::AudioController::Register(types);
  // A third type with SoundEntry in its name, this one in GameLogic::Data. It is distinct from the
  // SoundEntry that opens the group and from ProximitySoundEntry, and has its own header,
  // sound_entry_so.h.
  GameLogic::Data::SoundEntrySO::Register(types);

  // UI core: the screen core and its screens, their extensions, the core's button, the
  // transitions, the screen switchers and the screen helpers.
  UIC::UICore::Register(types);
  UIC::UIScreen::Register(types);
  UIC::ScreenGroupElement::Register(types);
  UIC::ScreenLogicExtension::Register(types);
  UIC::UIContainer::Register(types);
  UIC::UICButton::Register(types);
  // The entry type again goes ahead of the type whose name it extends, UITransition.
  UIC::UITransitionEntry::Register(types);
  UIC::UITransition::Register(types);
  UIC::UISubCoreTransition::Register(types);
  // UICore is a namespace in this name, while UIC::UICore, which opens the group, is a type. The
  // UI types are divided between these two namespaces even where their headers share a directory:
  // this transition and UITransition both come from game/ui_core/transitions.
  Karvenn::UI::UICore::ACoreButtonTransition::Register(types);
  Karvenn::UI::UICore::UIPrevScreenTransition::Register(types);
  Karvenn::UI::UICore::UIResetStackTransition::Register(types);
  UIC::ScreenSwitchers::AScreenSwitcher::Register(types);
  // AScreenSwitcher goes in before the particular switchers. Not every one of them ends in
  // Switcher, as MoveScreenSwitch shows, so use the ScreenSwitchers namespace and not the suffix
  // to find the set.
  UIC::ScreenSwitchers::ActiveSwitcher::Register(types);
  UIC::ScreenSwitchers::CanvasSwitcher::Register(types);
  UIC::ScreenSwitchers::RaycasterSwitcher::Register(types);
  UIC::ScreenSwitchers::SleepSwithcer::Register(types);
  UIC::ScreenSwitchers::MoveScreenSwitch::Register(types);
  UIC::ScreenSwitchers::VelmoAnimScreenSwitch::Register(types);
  UIC::UIScreenAnimSupport::Register(types);
  // The helpers return to the longer namespace used by the button transition above; their headers
  // are in game/ui_core/helpers.
  Karvenn::UI::UICore::Helpers::ButtonConnector::Register(types);
  Karvenn::UI::UICore::Helpers::UICanvasRaycasterEntry::Register(types);
  Karvenn::UI::UICore::Helpers::UIComponentDisabler::Register(types);
  Karvenn::UI::UICore::Helpers::UITovanDisabler::Register(types);

  // Game screens: main and loading, round, revive, result.
  UILogic::LocalizedText::Register(types);
  UILogic::AButtonExtension::Register(types);
  // The namespace is LoadingScreen although the header is in game/screens/main. PlaySoundOnButton
  // comes from that directory too, yet sits directly in UILogic, so go by the include list to find
  // a header.
  UILogic::LoadingScreen::ScreenHider::Register(types);
  UILogic::MainScreen::ChangeLanguageButton::Register(types);
  UILogic::MainScreen::InterstitalRunner::Register(types);
  UILogic::MainScreen::NoAdsButton::Register(types);
  UILogic::MainScreen::NicknameInputField::Register(types);
  UILogic::MainScreen::UIBoolSwitcherButton::Register(types);
  UILogic::PlaySoundOnButton::Register(types);
  UILogic::OnRoundScreen::LevelRoundPanel::Register(types);
  UILogic::OnRoundScreen::RoundStarter::Register(types);
  UILogic::OnRoundScreen::DebugRoundStartCounter::Register(types);
  UILogic::OnRoundScreen::AnimMusicLinker::Register(types);
  // Named without a namespace among the OnRoundScreen types; its header is in game/screens/round
  // with theirs.
  ProgressBar::Register(types);
  // Namespace and directory names differ for this screen: the RebornForAdScreen types come from
  // game/screens/revive.
  UILogic::RebornForAdScreen::RebornForAdSlider::Register(types);
  UILogic::RebornForAdScreen::RestartForAdButton::Register(types);
  UILogic::RebornForAdScreen::UISkipRebornButton::Register(types);
  UILogic::ResultScreen::CompletedRoundHeader::Register(types);
  UILogic::ResultScreen::CompletedRoundsBar::Register(types);
  UILogic::ResultScreen::ResultNextActionButton::Register(types);
  UILogic::ResultScreen::ResultScreenSound::Register(types);
  UILogic::ResultScreen::ResultsListContainer::Register(types);
  // The last call; the function does nothing to the registry after it, so a further group can
  // simply follow.
  UILogic::ResultScreen::ResultsList::Register(types);
}
