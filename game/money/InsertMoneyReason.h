// Why a piece went into the drawer: the customer's payment, or change taken back from the customer.
#pragma once

// The numbers are the stored values; members are written as the game's design names them.
enum class InsertMoneyReason {
    take_from_customer = 0, // the payment, while the customer's cash is put away
    take_back_change = 1,   // a piece of change taken back from the customer while change is given
};
