// Insets its content at the bottom by the larger of the bottom safe area and 16.
import QtQuick

Item {
    id: adaptation
    property real bottomSafeArea: 0
    default property alias content: holder.data
    readonly property real bottomInset: Math.max(bottomSafeArea, 16)
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height + bottomInset
    Item { id: holder; width: parent.width; height: parent.height - adaptation.bottomInset }
}
