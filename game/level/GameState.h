// The states of a level, from loading to its end; the numbers are the stored values.
#pragma once

enum class GameState {
    Loading = 0,
    Lobby = 1,
    WaitingCustomer = 2,
    MoveFruit = 3,
    ProductAlarmRemoval = 4,
    GetPayment = 5,
    ScanBarcode = 6,
    InsertMoney = 7,
    RefundChange = 8,
    End = 9,
    FruitMechanic = 10,
    FirstFruitSpawn = 11,
};
