// The bar that slides up while a settings page's form differs from the stored settings; it makes the enclosing
// guard refuse to close and flashes red for a second on each refusal.
import QtQuick
import QtQuick.Layouts
import Korvella.Design
import Korvella.L10n

Item {
    id: root
    property bool hasChanges: false
    // Callbacks; "Save" stays disabled without one.
    property var cancelAction: null
    property var saveAction: null
    property real leftInset: 0
    property real rightInset: 0
    readonly property bool warning: flashTimer.running
    readonly property bool alarmed: warning && hasChanges
    readonly property var guard: findGuard(parent)

    // The nearest enclosing guard, or null.
    function findGuard(from) {
        for (let p = from; p; p = p.parent) {
            if (p.shakeGuard)
                return p.shakeGuard
        }
        return null
    }
    function flash() { flashTimer.restart() }

    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.leftMargin: leftInset
    anchors.rightMargin: rightInset
    height: 80
    clip: !hasChanges || slide.running
    visible: hasChanges || slide.running

    function _report() {
        if (guard)
            guard.setCloseable(!hasChanges)
    }
    onHasChangesChanged: _report()
    onGuardChanged: _report()
    Component.onCompleted: _report()
    Component.onDestruction: flashTimer.stop()

    Connections {
        target: root.guard
        function onShaken() {
            if (root.hasChanges)
                root.flash()
        }
    }

    Timer { id: flashTimer; interval: 1000 }

    KvlShadowBox {
        id: bar
        objectName: "bottomPanelBar"
        width: root.width
        height: 56
        y: root.hasChanges ? 0 : root.height
        radius: 12
        shadow: Theme.tokens.effects.shadowDialog
        color: root.alarmed ? Theme.tokens.colors.schemesErrorContainer : Theme.tokens.colors.fill04
        Behavior on y { NumberAnimation { id: slide; duration: 200; easing.type: Easing.OutCubic } }
        Behavior on color { ColorAnimation { duration: 120; easing.type: Easing.OutCubic } }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 8
            Text {
                Layout.fillWidth: true
                Layout.fillHeight: true
                verticalAlignment: Text.AlignVCenter
                text: Tr.webPcUnsavedSettings
                color: Theme.tokens.colors.text02
                font.pixelSize: 14
                font.weight: Font.DemiBold
                lineHeight: 1.43
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            AppOutlinedButton {
                objectName: "bottomPanelCancel"
                size: ButtonStyle.ButtonSize.Small
                label: Tr.cancel
                pressHandler: function() { if (root.cancelAction) root.cancelAction() }
            }
            AppFilledButton {
                objectName: "bottomPanelSave"
                size: ButtonStyle.ButtonSize.Small
                cornerRadius: height / 2
                label: Tr.save
                pressHandler: typeof root.saveAction === "function" ? root.saveAction : null
            }
        }
    }
}
