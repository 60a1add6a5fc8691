/*
 * Finds the stage by walking up parent links; null when detached.
 */
#include "platform/app/AppDisplayObject.h"

#include "platform/app/AppDisplayObjectContainer.h"

AppStage* AppDisplayObject::stage() { return mParent ? mParent->stage() : nullptr; }
