/*
 * Runs every disposal row registered by the modules' instantiations.
 */
#include "lifetime/DisposalTable.h"

TEST_P(DisposalTest, NothingReachesAFreedObject) { GetParam().run(*this); }
