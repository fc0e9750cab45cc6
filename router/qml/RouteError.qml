// A RouterView location that failed, in the loader of its slot.
import QtQuick

ErrorPage {
    readonly property Item slot: parent ? parent.routeSlot : null
    errorText: slot ? slot.model.errorText : ""
    errorKind: slot ? slot.model.errorKind : ""
    location: slot ? slot.location : ""
    canPop: slot !== null && slot.routeView.host.canPop
    onBackRequested: slot.routeView.host.popPage(slot.pageKey)
    onHomeRequested: slot.routeView.host.go("/")
}
