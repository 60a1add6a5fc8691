/*
 * The newest client is current; destroying an older client leaves it current.
 */
#include "platform/app/FrameClient.h"

FrameClient* FrameClient::sCurrent = nullptr;

FrameClient::FrameClient() { sCurrent = this; }

FrameClient::~FrameClient() {
    if (sCurrent == this) sCurrent = nullptr;
}

FrameClient* FrameClient::current() { return sCurrent; }
