#pragma once
// The delivery-note layouts, registered by class name in the form registry
// (the delivery-note print run creates a fresh instance for every copy and
// hands it its options through LayoutBolla::imposta).
namespace tz::reports::shipping {
void registerDeliveryNoteLayouts();
// Columns the layouts read that no area declares: the country of the
// accounting package's addresses (Nazione) and a work order's certification
// note (KQ01_CERTIF2).
void registerDeliveryNoteLayoutsSchema();
}
