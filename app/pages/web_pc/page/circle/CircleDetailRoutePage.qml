// The post route's screen: the desktop dialog, or the portrait page on a phone's browser. The routes fix their
// screen when they are built; a layout switched afterwards (the debug page, tests) is honoured here.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Circle

Item {
    id: route
    implicitWidth: shown.item ? shown.item.implicitWidth : 920
    implicitHeight: shown.item ? shown.item.implicitHeight : 700
    Loader {
        id: shown
        anchors.fill: parent
        sourceComponent: DialogHost.mobileBrowser ? portrait : desktop
    }
    Component { id: portrait; CircleDetailPage {} }
    Component { id: desktop; CircleDetailWebPage {} }
}
