#pragma once
// The delivery-note layouts, registered by class name in the form registry
// (the delivery-note print run creates a fresh instance for every copy and
// hands it its options through LayoutBolla::imposta).
namespace tz::reports::shipping {
void registerDeliveryNoteLayouts();
}
