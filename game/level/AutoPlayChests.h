// AutoPlayChests: how the automated player deals with chest keys ("keys=take|leave").
#pragma once

class AutoPlayChoices;
class CashRegister;
class CashRegisterSlot;

// The compartment holding a key the player should pick up now, or null (no key, or "keys=leave").
CashRegisterSlot* KeyToTake(const CashRegister& drawer, const AutoPlayChoices& choices);
