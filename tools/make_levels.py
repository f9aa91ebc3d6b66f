#!/usr/bin/env python3
"""Writes assets/serverconfig.json, the shipped level catalogue.

Design intent
- Day 1 is a gentle start: round prices, banknotes only, change made of a few small banknotes. Day 2 asks
  for fives. Coins arrive on day 3 (halves and quarters), awkward change in cents on day 4.
- From day 5 on, each day introduces exactly one mechanic and lets the player practise it on most of the
  day's levels: barcode scanning (5), security tags (6), card payments (7), the weighing scale (8), thieves
  (9), rush hours (10), the fruit mini-game (11), VIP customers (12), time limits (13).
- From day 14 the generator mixes everything with a fixed seed: one or two special levels a day, more
  modifiers per sale as the days go on, prices and the thief's speed slowly rising.
- Product categories unlock one after another over the first nine days; a level only sells products of
  categories that are already open (a newly opened category shows up on the very next sales).
- A chest key lies in the drawer every fourth sale or so (on a level where change is given, because the
  key is picked up while giving change), so three keys open a chest about every two days.
- Prices read like a shop's; every payment is made of the ten denominations, covers the price and leaves
  change to give. The game's own validator (`exact-change levels validate`) checks the result.

Run from the repository root: python3 tools/make_levels.py
"""
import json
import random
from decimal import Decimal
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PRODUCTS = json.loads((ROOT / "assets" / "products.json").read_text())["products"]
NOTES = [50, 20, 10, 5, 1]
COINS = [Decimal("0.5"), Decimal("0.25"), Decimal("0.1"), Decimal("0.05"), Decimal("0.01")]

# ItemCategory numbers and the cumulative sale after which each category opens, in opening order.
CATEGORY_NUMBERS = {"toys": 0, "spirits": 1, "instruments": 2, "shoes": 3, "perfumes": 4, "bags": 5,
                    "electronics": 6, "homeappliances": 7, "plants": 8}
UNLOCKS = [("toys", 1), ("plants", 3), ("shoes", 7), ("bags", 12), ("instruments", 18), ("perfumes", 25),
           ("electronics", 32), ("homeappliances", 40), ("spirits", 49)]
# Shop prices per category (low, high) for the generated days.
PRICE_RANGES = {"toys": (2.5, 29), "plants": (3.5, 34), "shoes": (14, 89), "bags": (12, 79),
                "instruments": (8, 129), "perfumes": (9, 69), "electronics": (19, 229),
                "homeappliances": (19, 179), "spirits": (8, 64)}
PRICE_ENDINGS = ["99", "95", "50", "49", "45", "35", "25", "20", "90", "75", "60", "15", "80", "00", "65"]
FRUIT_BASE = 10000


def product(name):
    for number, entry in enumerate(PRODUCTS, 1):
        if entry["name"] == name:
            return number
    raise KeyError(name)


def pay(*pieces):
    """Payment text from (count, value) pairs, largest first."""
    return ",".join(f"{count}x{value}" for count, value in pieces)


def sale(name, price, payment=None, **extra):
    level = {"Product": product(name), "Price": price}
    if payment:
        level["CashPayment"] = payment
    level.update(extra)
    return level


def card(name, price, **extra):
    return sale(name, price, None, Card=True, **extra)


def weigh(fruit, per_piece, total, price, payment, **extra):
    return {"Product": FRUIT_BASE + fruit, "Price": price, "CashPayment": payment,
            "Scale": {"PerPiece": per_piece, "Total": total}, **extra}


def thief(demand, finger_period):
    return {"Product": 1, "Price": 0, "Theft": {"MoneyDemand": demand, "FingerPeriod": finger_period}}


def fruits(fruit, duration, reward):
    return {"Product": 0, "Price": 0,
            "FruitsMechanic": {"Duration": duration, "Reward": reward, "Fruit": FRUIT_BASE + fruit}}


def rush(cost, reward, duration, items, payment, **extra):
    entries = [{"Product": product(name), "Price": price, "Barcode": barcode} for name, price, barcode in items]
    total = float(sum(Decimal(str(price)) for _, price, _ in items))
    return {"Product": entries[0]["Product"], "Price": total, "CashPayment": payment,
            "RushHour": {"Cost": cost, "Reward": reward, "Duration": duration, "Levels": entries}, **extra}


# Fruit types: Green_Apple 0, Kiwi 1, Lemon 2, Mango 3, Onion 4, Orange 5, Pear 6, Potato 7, Red_Apple 8,
# Tomato 9.
HAND_TUNED_DAYS = [
    # 1: banknotes only, round prices, change from ones.
    [sale("Teddy Bear", 4, pay((1, 5))),
     sale("Bouncy Ball", 3, pay((1, 5))),
     sale("Building Blocks", 8, pay((1, 10))),
     sale("Potted Cactus", 6, pay((1, 10)))],
    # 2: change that needs a five.
    [sale("Toy Racing Car", 7, pay((1, 10))),
     sale("Boston Fern", 12, pay((1, 20))),
     sale("Orchid", 16, pay((1, 20))),
     sale("Running Shoes", 13, pay((1, 10), (1, 5))),
     sale("Bonsai Tree", 35, pay((2, 20)))],
    # 3: coins come in, halves and quarters.
    [sale("Bouncy Ball", 2.5, pay((1, 5))),
     sale("Summer Sandals", 14.5, pay((1, 20))),
     sale("Potted Cactus", 6.75, pay((1, 10))),
     sale("Fluffy Slippers", 11.25, pay((1, 10), (1, 5))),
     sale("Running Shoes", 24.5, pay((1, 20), (1, 5)))],
    # 4: awkward change, down to the cent; one customer pays with coins to get round change back.
    [sale("Building Blocks", 2.99, pay((1, 5))),
     sale("Canvas Tote", 12.35, pay((1, 20))),
     sale("Orchid", 8.9, pay((1, 10))),
     sale("School Backpack", 27.45, pay((1, 20), (1, 10))),
     sale("Toy Racing Car", 4.15, pay((1, 5), (1, "0.1"), (1, "0.05"))),
     sale("Leather Boots", 46.8, pay((1, 50)))],
    # 5: barcode scanning.
    [sale("Harmonica", 9.99, pay((1, 10)), Barcode=True),
     sale("Teddy Bear", 14.25, pay((1, 20)), Barcode=True),
     sale("Drumsticks", 18.4, pay((1, 20)), Barcode=True),
     sale("Travel Duffel", 39.95, pay((2, 20)), Barcode=True),
     sale("Boston Fern", 7.35, pay((1, 10))),
     sale("Ukulele", 32.5, pay((1, 20), (1, 10), (1, 5)), Barcode=True)],
    # 6: security tags.
    [sale("Eau de Parfum", 24.99, pay((1, 20), (1, 5)), Alarm=True, Customers="adult"),
     sale("Tambourine", 15.6, pay((1, 20)), Alarm=True),
     sale("Body Mist", 8.75, pay((1, 10)), Alarm=True),
     sale("Leather Handbag", 54.9, pay((1, 50), (1, 5)), Alarm=True, Barcode=True),
     sale("Classic Cologne", 36.2, pay((2, 20)), Barcode=True),
     sale("Running Shoes", 42.15, pay((1, 50)), Alarm=True, Barcode=True)],
    # 7: card payments.
    [card("Headphones", 29.99),
     sale("Fluffy Slippers", 13.45, pay((1, 20)), Barcode=True),
     card("Game Console", 189.0, Barcode=True),
     card("Smart Watch", 74.5, Alarm=True),
     sale("Canvas Tote", 17.8, pay((1, 20))),
     card("Smartphone", 149.99, Barcode=True, Alarm=True)],
    # 8: the weighing scale.
    [weigh(2, 0.5, 1.5, 2.4, pay((1, 5))),
     weigh(5, 0.5, 2.0, 3.2, pay((1, 5))),
     sale("Toaster", 34.99, pay((2, 20)), Barcode=True),
     weigh(7, 0.25, 1.5, 1.85, pay((2, 1))),
     card("Electric Kettle", 27.6),
     weigh(8, 0.5, 2.5, 4.35, pay((1, 5)))],
    # 9: thieves, with a slow hand first.
    [sale("Blender", 45.9, pay((1, 50))),
     thief(0.25, 2.5),
     sale("Running Shoes", 59.99, pay((1, 50), (1, 10)), Alarm=True),
     sale("Desk Fan", 38.75, pay((2, 20)), Barcode=True),
     thief(0.3, 2.0),
     sale("Red Wine", 12.99, pay((1, 20)), Customers="adult")],
    # 10: rush hours.
    [sale("Single Malt Whisky", 44.5, pay((1, 50)), Barcode=True),
     rush(10, 45, 40, [("Bouncy Ball", 3.5, False), ("Body Mist", 8.75, False), ("Harmonica", 9.99, True)],
          pay((1, 20), (1, 5))),
     card("Champagne", 39.9),
     sale("Leather Boots", 64.25, pay((1, 50), (1, 20)), Alarm=True),
     rush(15, 60, 45, [("Teddy Bear", 12.5, True), ("Drumsticks", 18.4, False), ("Canvas Tote", 17.8, True),
                       ("Body Mist", 8.75, False)], pay((1, 50), (1, 10))),
     sale("London Dry Gin", 27.35, pay((1, 20), (1, 10)), Customers="adult")],
    # 11: the fruit mini-game.
    [sale("Eau de Parfum", 48.6, pay((1, 50)), Alarm=True),
     fruits(5, 20, 15),
     sale("Headphones", 34.99, pay((1, 20), (1, 10), (1, 5)), Barcode=True),
     weigh(9, 0.25, 1.25, 3.15, pay((1, 5))),
     fruits(0, 18, 20),
     card("Travel Duffel", 72.4, Alarm=True)],
    # 12: VIP customers.
    [sale("Smartphone", 249.0, pay((5, 50)), VIPCustomer=True, Barcode=True),
     sale("School Backpack", 23.65, pay((1, 20), (1, 5)), Barcode=True),
     sale("Game Console", 189.99, pay((4, 50)), VIPCustomer=True),
     thief(0.35, 1.8),
     sale("Orchid", 19.45, pay((1, 20)), Alarm=True),
     sale("Champagne", 119.5, pay((2, 50), (1, 20)), VIPCustomer=True, Customers="adult")],
    # 13: time limits.
    [sale("Toaster", 31.2, pay((1, 20), (1, 10), (1, 5)), TimeLimit=45),
     sale("Leather Handbag", 58.35, pay((1, 50), (1, 10)), TimeLimit=40, Barcode=True),
     sale("Bonsai Tree", 26.9, pay((1, 20), (1, 10)), TimeLimit=40, Alarm=True),
     card("Smart Watch", 89.0, TimeLimit=30),
     sale("Ukulele", 44.45, pay((1, 50)), TimeLimit=35, Barcode=True),
     sale("Fluffy Slippers", 16.85, pay((1, 20)), TimeLimit=30)],
]

GENERATED_DAYS = 20  # days 14 to 33


def open_categories(cumulative):
    """Categories a sale with this cumulative number may use (opened by an earlier sale)."""
    names = [name for name, required in UNLOCKS if required < cumulative]
    return names or [UNLOCKS[0][0]]


def shop_price(rng, low, high):
    whole = rng.randint(int(low), max(int(low), int(high) - 1))
    return float(Decimal(f"{whole}.{rng.choice(PRICE_ENDINGS)}"))


def notes_covering(amount):
    """Banknotes, largest first, whose sum is the smallest total of whole units >= amount."""
    remaining = int(amount.to_integral_value(rounding="ROUND_CEILING"))
    pieces = []
    for note in NOTES:
        count, remaining = divmod(remaining, note)
        if count:
            pieces.append((count, note))
    return pieces


def round_payment(rng, price):
    """What a customer hands over for `price`: a note or two above it, sometimes topped up with coins."""
    price = Decimal(str(price))
    style = rng.random()
    if style < 0.45:
        for note in reversed(NOTES):
            if note > price:
                return pay((1, note))
        step = 10
    elif style < 0.75:
        step = 5
    else:
        step = 1
    target = (price / step).to_integral_value(rounding="ROUND_FLOOR") * step + step
    pieces = notes_covering(Decimal(target))
    cents = price - price.to_integral_value(rounding="ROUND_FLOOR")
    if style >= 0.9 and cents > 0:
        # The customer adds the cents so the change comes back in banknotes.
        whole = price.to_integral_value(rounding="ROUND_FLOOR")
        pieces = notes_covering(Decimal(whole + 1 if whole % 5 == 4 else whole + (5 - whole % 5)))
        remaining = cents
        for coin in COINS:
            count, remaining = divmod(remaining, coin)
            if count:
                pieces.append((int(count), coin))
    return pay(*pieces)


def generated_day(rng, day, cumulative):
    size = rng.choice([6, 7, 7, 8]) if day >= 20 else rng.choice([6, 6, 7])
    specials = ["scale", "thief", "rush", "fruits", "vip"]
    todays = rng.sample(specials, 2 if day >= 20 else 1)
    slots = rng.sample(range(1, size), len(todays))
    levels = []
    for index in range(size):
        number = cumulative + index + 1
        categories = open_categories(number)
        inflation = 1 + (day - 14) * 0.02
        kind = todays[slots.index(index)] if index in slots else "sale"
        if kind == "scale":
            per_piece = rng.choice([0.25, 0.5])
            pieces = rng.randint(3, 6)
            price = shop_price(rng, 1.5, 6)
            levels.append(weigh(rng.randrange(10), per_piece, per_piece * pieces, price, round_payment(rng, price)))
            continue
        if kind == "thief":
            finger_period = round(max(1.2, 2.2 - (day - 14) * 0.05), 2)
            levels.append(thief(round(rng.uniform(0.2, 0.5), 2), finger_period))
            continue
        if kind == "fruits":
            levels.append(fruits(rng.randrange(10), rng.randint(15, 25), rng.choice([15, 20, 25, 30, 40])))
            continue
        if kind == "rush":
            items = []
            for _ in range(rng.randint(3, 5)):
                entry = rng.choice([p for p in PRODUCTS if p["category"] in categories])
                low, high = PRICE_RANGES[entry["category"]]
                items.append((entry["name"], shop_price(rng, low, min(high, low + 20)), rng.random() < 0.5))
            total = sum(Decimal(str(price)) for _, price, _ in items)
            cost = rng.choice([10, 15, 20, 25])
            levels.append(rush(cost, cost * 4, 30 + 8 * len(items), items, round_payment(rng, total)))
            continue
        entry = rng.choice([p for p in PRODUCTS if p["category"] in categories])
        low, high = PRICE_RANGES[entry["category"]]
        price = shop_price(rng, low * inflation, high * inflation)
        extra = {}
        if rng.random() < 0.4 + day * 0.01:
            extra["Barcode"] = True
        if rng.random() < 0.25 + day * 0.005:
            extra["Alarm"] = True
        if kind == "vip":
            extra["VIPCustomer"] = True
            price = shop_price(rng, high * inflation, high * inflation * 1.6)
        if rng.random() < 0.15 + day * 0.005:
            extra["TimeLimit"] = rng.choice([30, 35, 40, 45])
        if not entry["canKidPurchase"]:
            extra["Customers"] = "adult"
        elif entry["category"] == "toys" and rng.random() < 0.5:
            extra["Customers"] = "kid"
        if kind != "vip" and rng.random() < 0.2:
            levels.append(card(entry["name"], price, **extra))
        else:
            levels.append(sale(entry["name"], price, round_payment(rng, price), **extra))
    return levels


def change_owed(level):
    if level.get("Card") or "Theft" in level or "FruitsMechanic" in level or "CashPayment" not in level:
        return Decimal(0)
    paid = Decimal(0)
    for entry in level["CashPayment"].split(","):
        count, value = entry.split("x")
        paid += int(count) * Decimal(value)
    return paid - Decimal(str(level["Price"]))


def place_keys(days):
    """A key every fourth sale: on that level, or the next one where change is given."""
    slots = [1, 5, 10, 20, 50]
    due = 3
    cumulative = 0
    for levels in days:
        for level in levels:
            cumulative += 1
            if cumulative >= due and change_owed(level) > 0 and "RushHour" not in level:
                level["Key"] = slots[(cumulative // 4) % len(slots)]
                due = cumulative + 4


def main():
    rng = random.Random(20240611)
    days = [list(day) for day in HAND_TUNED_DAYS]
    cumulative = sum(len(day) for day in days)
    for day in range(len(days) + 1, len(days) + 1 + GENERATED_DAYS):
        levels = generated_day(rng, day, cumulative)
        days.append(levels)
        cumulative += len(levels)
    place_keys(days)

    document = {
        "MinimumVersion": "0.1",
        # Enough small money for a new player to give change on the first day.
        "InitialCash": {"Cent1": 8, "Cent5": 4, "Cent10": 6, "Cent25": 4, "Cent50": 2,
                        "Dollar1": 8, "Dollar5": 3, "Dollar10": 2, "Dollar20": 1, "Dollar50": 0},
        "Unlocks": [{"RequiredSale": required, "Category": CATEGORY_NUMBERS[name]} for name, required in UNLOCKS],
        "Days": [{"Levels": levels} for levels in days],
    }
    # One level a line keeps the file readable and its diffs small.
    lines = ["{",
             f'  "MinimumVersion": {json.dumps(document["MinimumVersion"])},',
             f'  "InitialCash": {json.dumps(document["InitialCash"])},',
             '  "Unlocks": [',
             ",\n".join(f"    {json.dumps(unlock)}" for unlock in document["Unlocks"]),
             "  ],",
             '  "Days": [']
    day_texts = []
    for day in document["Days"]:
        level_lines = ",\n".join(f"      {json.dumps(level)}" for level in day["Levels"])
        day_texts.append('    {"Levels": [\n' + level_lines + "\n    ]}")
    lines.append(",\n".join(day_texts))
    lines += ["  ]", "}"]
    (ROOT / "assets" / "serverconfig.json").write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
