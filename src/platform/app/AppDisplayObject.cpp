#include "app/AppDisplayObject.h"

#include "app/AppDisplayObjectContainer.h"

AppStage* AppDisplayObject::stage() { return mParent ? mParent->stage() : nullptr; }
