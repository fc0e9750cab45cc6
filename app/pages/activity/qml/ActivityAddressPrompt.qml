// Where an offline activity happens, before the address is copied: a confirmation dialog on the desktop, a
// bottom sheet with "Copy address" elsewhere. Only copying runs the caller's action (which records a join).
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Activity

QtObject {
    id: prompt

    property string address
    property var copy: null

    function show(address, copy) {
        prompt.address = address
        prompt.copy = copy
        if (ActivityRoutes.desktop) {
            DialogHost.showConfirmationDialog({
                title: Tr.activityOfflineTitle,
                subtitle: address,
                okText: Tr.activityCopyAddress,
                cancelText: Tr.activityCancel,
                onOk: function() { copy() }
            })
            return
        }
        DialogHost.showSheet({ child: sheet })
    }

    property Component sheet: Component {
        Column {
            objectName: "activityAddressSheet"
            width: parent ? parent.width : 390
            topPadding: 8
            bottomPadding: 24
            spacing: 16
            Text {
                width: parent.width - 32
                x: 16
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Tr.activityOfflineTitle
                color: Theme.tokens.colors.text01
                font.pixelSize: 16
                font.weight: Font.DemiBold
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: 0xF273; size: 16; color: Theme.tokens.colors.icon02 }
                Text {
                    objectName: "activityAddressText"
                    width: Math.min(implicitWidth, 320)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    text: prompt.address
                    color: Theme.tokens.colors.text02
                    font.pixelSize: 14
                }
            }
            AppFilledButton {
                objectName: "activityAddressCopy"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(372, parent.width - 32)
                label: Tr.activityCopyAddress
                pressHandler: () => {
                    if (typeof prompt.copy === "function")
                        prompt.copy()
                    DialogHost.popRoutes(1)
                }
            }
        }
    }
}
