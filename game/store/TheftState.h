// How a thief level ended: the thief caught at the alarm, stalled by a video until the police came, or paid
// off with the money it demanded.
#pragma once

enum class TheftState { Catch = 0, Stall = 1, Robbed = 2 };
