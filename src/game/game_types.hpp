/*
 * Declares the functions that register the game's types. Outside code needs just
 * registerGameTypes, which runs the first group of folder functions once and in a fixed order. The
 * second group is reached through the parent folders, so a new subfolder needs a declaration here
 * and a call in its parent's function.
 */
#pragma once

namespace zel::game {

/// Describes every type of the game; safe to call more than once.
void registerGameTypes();

// One per game folder, each in that folder's <folder>_types.cpp; a folder's
// function calls those of its subfolders.
void registerCommonTypes();
void registerFlowTypes();
void registerGuideTypes();
void registerScriptingTypes();
void registerMetaTypes();
void registerServicesTypes();
void registerVariantsTypes();
void registerIdleTypes();

// From here on come the subfolder functions; registerGameTypes calls none of them itself.
void registerLevelTypes();
void registerManagerTypes();
void registerStepsTypes();
void registerScreensTypes();
void registerResultScreensTypes();
// Besides describing its type, this one hands World a reset handler, so it belongs behind the
// run-once check of registerGameTypes.
void registerSwitchesTypes();
void registerTouchTypes();
void registerPointsTypes();
void registerIkGuideTypes();
void registerHandGuideTypes();
void registerBlendShapeGuideTypes();
void registerRagdollGuideTypes();
void registerScopeTypes();
void registerPinsTypes();
void registerGuideScriptingTypes();
void registerCameraTypes();
void registerFollowTypes();
void registerSpeechTypes();
void registerKitTypes();
void registerEventsTypes();
void registerActionsTypes();
void registerTriggersTypes();
void registerProximityTypes();
void registerPhysicsTypes();
void registerMotionTypes();
void registerTweensTypes();
void registerHierarchyTypes();
void registerAnimationScriptingTypes();
void registerRenderScriptingTypes();
void registerCurrencyTypes();
void registerPacksTypes();
void registerProgressionTypes();
void registerStoryTypes();
void registerNotificationsTypes();
void registerMultipliersTypes();
void registerStoreTypes();
void registerHomeDecoTypes();
void registerAdsTypes();
void registerAnalyticsTypes();
void registerAudioTypes();
void registerHapticsTypes();
void registerQaTypes();
void registerLocalizationTypes();
void registerShadingTypes();
void registerDevtoolsTypes();
void registerBootTypes();

}  // namespace zel::game
