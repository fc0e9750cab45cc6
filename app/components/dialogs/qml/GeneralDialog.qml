// The dialog card: an optional title block, content and button row. A bordered card of fixed width with a
// close button on the desktop; a full-width card in a mobile browser.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: dialog
    objectName: "generalDialog"
    // GeneralDialogTitle settings, or null.
    property var title: null
    // The content: a component, or a QML file with its properties.
    property Component child: null
    property url childSource: ""
    property var childProperties: ({})
    // GeneralDialogButton settings, or null.
    property var button: null
    // {left, top, right, bottom}; null takes the layout's default.
    property var padding: null
    property var buttonPadding: null
    property int crossAxisAlignment: Qt.AlignHCenter
    // "none", "hardEdge", "antiAlias"
    property string clipBehavior: "none"
    // null: the card grows with its content.
    property var maxHeight: 660
    property real cardWidth: 420
    property bool showDialogClose: true
    property var onClose: null
    property var dialogBgColor: undefined

    readonly property bool mobileLayout: DialogHost.mobileBrowser
    readonly property var insets: padding ? padding
        : mobileLayout ? { left: 24, top: 32, right: 24, bottom: 24 } : { left: 24, top: 28, right: 24, bottom: 24 }
    function inset(v, side) { return v && v[side] !== undefined ? v[side] : 0 }
    function setting(block, name, fallback) { return block && block[name] !== undefined ? block[name] : fallback }

    readonly property bool hasTitle: title !== null && title !== undefined
    readonly property bool hasChild: child !== null || childSource.toString().length > 0
    readonly property bool hasButton: button !== null && button !== undefined
    readonly property real buttonBlockHeight: hasButton
        ? 24 + inset(buttonPadding, "top") + buttons.implicitHeight + inset(buttonPadding, "bottom") : 0
    readonly property real chromeHeight: inset(insets, "top") + inset(insets, "bottom")
        + (hasTitle ? titleBlock.implicitHeight : 0) + buttonBlockHeight
    readonly property real naturalHeight: chromeHeight + (hasChild ? content.implicitHeight : 0)
    readonly property bool bounded: maxHeight !== null && maxHeight !== undefined

    implicitWidth: mobileLayout && parent ? parent.width : cardWidth
    implicitHeight: bounded ? Math.min(naturalHeight, maxHeight) : naturalHeight

    Rectangle {
        id: card
        objectName: "dialogCardBackground"
        anchors.fill: parent
        radius: 16
        color: dialog.dialogBgColor !== undefined ? dialog.dialogBgColor : Theme.tokens.colors.fill04
        clip: !dialog.mobileLayout && dialog.clipBehavior !== "none"
    }

    Item {
        id: body
        x: dialog.inset(dialog.insets, "left")
        y: dialog.inset(dialog.insets, "top")
        width: dialog.width - x - dialog.inset(dialog.insets, "right")
        height: dialog.height - y - dialog.inset(dialog.insets, "bottom")
        clip: card.clip

        GeneralDialogTitle {
            id: titleBlock
            visible: dialog.hasTitle
            width: body.width
            height: visible ? implicitHeight : 0
            title: dialog.setting(dialog.title, "title", "")
            subtitle: dialog.setting(dialog.title, "subtitle", "")
            subtitleMaxLines: dialog.setting(dialog.title, "subtitleMaxLines", 3)
            padding: dialog.setting(dialog.title, "padding", ({ left: 0, top: 0, right: 0, bottom: 20 }))
            divider: dialog.setting(dialog.title, "divider", false)
            iconGlyph: dialog.setting(dialog.title, "iconGlyph", 0)
            picture: dialog.setting(dialog.title, "picture", "")
            titleView: dialog.setting(dialog.title, "titleView", null)
            subtitleView: dialog.setting(dialog.title, "subtitleView", null)
            crossAxisAlignment: dialog.setting(dialog.title, "crossAxisAlignment", Qt.AlignHCenter)
        }

        // The content shrinks, and may scroll if it can, when the card reaches its maximum height.
        Loader {
            id: content
            objectName: "dialogChild"
            active: dialog.hasChild
            y: titleBlock.height
            width: Math.min(item && item.implicitWidth > 0 ? item.implicitWidth : body.width, body.width)
            x: dialog.crossAxisAlignment === Qt.AlignLeft ? 0
             : dialog.crossAxisAlignment === Qt.AlignRight ? body.width - width : (body.width - width) / 2
            height: Math.max(0, Math.min(implicitHeight, body.height - titleBlock.height
                                         - dialog.buttonBlockHeight))
            Component.onCompleted: {
                if (dialog.child !== null)
                    sourceComponent = dialog.child
                else if (dialog.childSource.toString().length > 0)
                    setSource(dialog.childSource, dialog.childProperties || {})
            }
        }

        GeneralDialogButton {
            id: buttons
            visible: dialog.hasButton
            x: dialog.inset(dialog.buttonPadding, "left")
            y: content.y + content.height + 24 + dialog.inset(dialog.buttonPadding, "top")
            width: body.width - x - dialog.inset(dialog.buttonPadding, "right")
            type: dialog.setting(dialog.button, "type", "oneOk")
            okText: dialog.setting(dialog.button, "okText", undefined)
            cancelText: dialog.setting(dialog.button, "cancelText", undefined)
            dangerous: dialog.setting(dialog.button, "dangerous", false)
            onOk: dialog.setting(dialog.button, "onOk", null)
            onCancel: dialog.setting(dialog.button, "onCancel", null)
            size: dialog.setting(dialog.button, "size", ButtonStyle.ButtonSize.Medium)
            autoPopWhenOk: dialog.setting(dialog.button, "autoPopWhenOk", true)
            autoPopWhenCancel: dialog.setting(dialog.button, "autoPopWhenCancel", true)
            cancelBorderColor: dialog.setting(dialog.button, "cancelBorderColor", undefined)
        }
    }

    Rectangle {
        objectName: "dialogBorder"
        visible: !dialog.mobileLayout
        anchors.fill: parent
        radius: 16
        color: "transparent"
        border.width: 1
        border.color: Theme.tokens.colors.border05
    }

    MouseArea {
        id: closeButton
        objectName: "dialogCloseButton"
        visible: !dialog.mobileLayout && dialog.showDialogClose
        enabled: visible
        width: 28
        height: 28
        anchors { top: parent.top; right: parent.right; topMargin: 16; rightMargin: 16 }
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            if (typeof dialog.onClose === "function") dialog.onClose()
            else DialogHost.popRoute(dialog)
        }
        KvlIcon { anchors.centerIn: parent; codePoint: 0xF1A6; size: 20; color: Theme.tokens.colors.text01 }
    }
}
