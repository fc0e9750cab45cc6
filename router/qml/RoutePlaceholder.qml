// A RouterView route without a built screen, in the loader of its slot.
import QtQuick

PlaceholderPage {
    readonly property Item slot: parent ? parent.routeSlot : null
    routeName: slot ? slot.model.routeName : ""
    fullPath: slot ? slot.model.fullPath : ""
    parameters: slot ? slot.parameters : ""
    canPop: slot !== null && slot.routeView.host.canPop && !slot.isDialog
    onBackRequested: slot.routeView.host.popPage(slot.pageKey)
}
