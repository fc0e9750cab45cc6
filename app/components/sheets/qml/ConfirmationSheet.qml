// The confirmation route's bottom sheet in a phone's browser: title, subtitle, OK over an optional cancel. OK runs
// the route's action and then closes the sheet with true, as the dialog form does: every caller is written against
// that close (an action that closes the sheet itself is not closed twice; a failing action keeps it open).
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

ModalSheetScaffold {
    id: host
    objectName: "confirmationSheet"
    property var fields: ({})
    readonly property var colors: Theme.tokens.colors
    // Shared with an action's end, which may come after the sheet is gone.
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    Component.onCompleted: {
        fields = DialogHost.routeOf(host).fields || {}
    }

    // What OK's press hands its button: nothing to wait for without an action, else a Promise of the action
    // that closes the sheet once it succeeded.
    function confirm() {
        const action = host.fields.onOk
        if (!action) {
            DialogHost.popRoute(host, true)
            return null
        }
        const life = host.life, self = host
        // Run and closed after the button's own press handling, never inside it: an action may close the sheet.
        return Promise.resolve().then(function() {
            return new Promise(function(resolve, reject) {
                const end = function(ok, error) { if (ok) resolve(); else reject(error) }
                const pending = action.run()
                if (!pending) end(true)
                else if (pending.done) end(pending.succeeded, pending.error)
                else pending.settled.connect(end)
            })
        }).then(function() { if (life.alive) DialogHost.popRoute(self, true) })
    }

    component SheetButton: AutoLoadingButton {
        id: button
        property color labelColor: host.colors.text01
        implicitHeight: 48
        background: Rectangle {
            radius: 12
            color: button.pressed || button.hovered ? host.colors.fill03 : "transparent"
        }
        contentItem: Item {
            Text {
                anchors.centerIn: parent
                visible: !button.busy
                text: button.text
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.Medium
                lineHeight: 1.43
                color: button.labelColor
            }
            LoadingIndicator {
                anchors.centerIn: parent
                visible: button.busy
                size: 18
                strokeWidth: 2
                color: host.colors.icon01
            }
        }
    }

    body: Component {
        Column {
            objectName: "confirmationSheetBody"
            readonly property bool fitsSheet: true
            width: parent ? parent.width : 0
            bottomPadding: 16

            Text {
                objectName: "confirmationSheetTitle"
                visible: text.length > 0
                width: parent.width
                text: host.fields.title || ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: 16
                font.weight: Font.DemiBold
                lineHeight: 1.5
                color: host.colors.text01
            }
            Item { width: 1; height: 4 }
            Text {
                objectName: "confirmationSheetSubtitle"
                x: 16
                width: parent.width - 32
                text: DialogHost.highlightedText(host.fields.subtitle || "", host.colors.schemesPrimary)
                textFormat: Text.StyledText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: 14
                lineHeight: 1.43
                color: host.colors.text03
            }
            Item { width: 1; height: 18 }
            Rectangle { width: parent.width; height: 0.5; color: host.colors.schemesDividerLow }
            Item { width: 1; height: 4 }
            SheetButton {
                objectName: "dialogOkButton"
                x: 16
                width: parent.width - 32
                text: host.fields.okText !== undefined ? host.fields.okText : Tr.ok
                labelColor: host.fields.dangerous === true ? host.colors.redPrimary : host.colors.text01
                pressHandler: host.confirm
            }
            Item { width: 1; height: 4 }
            Rectangle {
                visible: host.fields.showCancel !== false
                width: parent.width
                height: 8
                color: host.colors.background01
            }
            Item {
                visible: host.fields.showCancel !== false
                width: parent.width
                height: cancel.height + 8
                SheetButton {
                    id: cancel
                    objectName: "dialogCancelButton"
                    x: 16
                    y: 4
                    width: parent.width - 32
                    text: host.fields.cancelText !== undefined ? host.fields.cancelText : Tr.cancel
                    pressHandler: function() { DialogHost.popRoute(host, false) }
                }
            }
        }
    }
}
