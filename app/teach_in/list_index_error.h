// A script line asked for at a row the script does not hold: a run or a
// step on an empty script. The exception guard shows its message.
#pragma once

#include "textio/errors.h"

class ListIndexError : public ArmiloError {
    using ArmiloError::ArmiloError;
};
