// The product's price label, price tag and security tag.
#include "game/store/Product.h"

#include "game/store/ProductAlarm.h"
#include "platform/render/BoxCollider.h"

#include <fmt/format.h>

// Parts are found by their child paths and may be absent: without the text ShowPrice does nothing,
// and without the tag GetPricePos gives the product's own position.
void Product::Awake() {
    engine::Transform& transform = GetTransform();
    if (engine::Transform* label = transform.Find("Price/PriceText"))
        _moneyText = label->GetSceneObject().GetComponent<engine::TextMesh>();
    if (engine::Transform* tag = transform.Find("PriceTAG")) {
        _tagBg = &tag->GetSceneObject();
        auto* collider = tag->GetSceneObject().GetComponent<engine::BoxCollider>();
        if (!collider)
            collider = &tag->GetSceneObject().AddComponent<engine::BoxCollider>();
        collider->isTrigger = true;
        tag->GetSceneObject().SetTag("PriceTag");
    }
}

void Product::ShowPrice(bool barcode) {
    if (!_moneyText)
        return;
    // Only the text changes; _price is kept, so a later call with false shows the real price.
    _moneyText->text = barcode ? std::string(HiddenPriceText) : PriceText(_price);
}

std::string Product::PriceText(const engine::Decimal& price) {
    // Two decimals are written even for whole amounts: 5 becomes "$5.00".
    return fmt::format("${}", price.ToString("0.00"));
}

engine::Vector3 Product::GetPricePos() const {
    return _tagBg ? _tagBg->GetTransform().Position() : GetTransform().Position();
}

engine::SceneObject* Product::FindAlarm() const {
    // The `true` lets the search reach inactive children, which SetAlarm needs to switch on a tag
    // that is still off.
    ProductAlarm* alarm = GetSceneObject().GetComponentInChildren<ProductAlarm>(true);
    return alarm ? &alarm->GetSceneObject() : nullptr;
}

void Product::SetAlarm(bool hasAlarm) {
    // False leaves the tag as it is and does not hide one.
    if (!hasAlarm)
        return;
    if (engine::SceneObject* alarm = FindAlarm())
        alarm->SetActive(true);
}
