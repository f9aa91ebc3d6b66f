// Which pieces a drawer total counts: every piece, banknotes only or coins only.
#pragma once

enum class CashType { All = 0, Banknote = 1, Coin = 2 };
