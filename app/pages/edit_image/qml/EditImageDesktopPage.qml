// The desktop image editor: the picture over the blurred window, and a floating toolbar of zoom, reset, the
// drawing tools with their palette and sizes, and the finishing button. The dialog closes with the PNG file.
import QtQuick
import Qt5Compat.GraphicalEffects
import Korvella.Design
import Korvella.Components
import Korvella.L10n

FocusScope {
    id: root
    objectName: "editImageDesktopPage"
    property alias url: editState.url
    property alias action: editState.action
    readonly property alias pageState: editState
    readonly property var colors: ThemeSwitcher.darkTheme.colors
    property real entrance: 0
    focus: true
    // As a dialog it covers the whole window.
    implicitWidth: Window.width
    implicitHeight: Window.height

    EditImageDesktopState {
        id: editState
        windowSize: Qt.size(root.width, root.height)
    }
    function routePage() {
        for (let p = root.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) return p
        return null
    }
    // What the dialog's route opened over: the visible route page (or the shell's screen) just beneath it.
    property Item backdrop: null
    function pageBeneath(page) {
        if (!page || !page.parent) return null
        let below = null
        const siblings = page.parent.children
        for (let i = 0; i < siblings.length && siblings[i] !== page; ++i)
            if (siblings[i].visible && (siblings[i].objectName.indexOf("page_") === 0 || siblings[i].objectName === "shellScreen"))
                below = siblings[i]
        return below
    }
    Component.onCompleted: {
        const p = routePage()
        backdrop = pageBeneath(p)
        if (p && editState.pageKey === "") editState.pageKey = p.pageKey
        forceActiveFocus()
    }
    NumberAnimation on entrance { from: 0; to: 1; duration: 200; easing.type: Easing.OutCubic }

    // Escape closes the dialog wherever the focus is, also while typing a text.
    Shortcut {
        sequence: "Escape"
        context: Qt.WindowShortcut
        onActivated: editState.close()
    }
    Keys.onPressed: (event) => {
        const inText = textInput.activeFocus
        if (editState.handleKeyEvent(event.key, event.modifiers, true, inText)) event.accepted = true
        else if (!inText && editState.handleLayerKey(event.key)) event.accepted = true
    }

    // The window behind, blurred as the dialog comes in (a sigma of 20 at full size: 5 on the quarter-size copy
    // that keeps the blur cheap).
    ShaderEffectSource {
        id: behind
        visible: false
        anchors.fill: parent
        sourceItem: root.backdrop
        sourceRect: root.backdrop ? root.backdrop.mapFromItem(root, 0, 0, root.width, root.height) : Qt.rect(0, 0, 0, 0)
        textureSize: Qt.size(Math.max(1, root.width / 4), Math.max(1, root.height / 4))
    }
    GaussianBlur {
        objectName: "editBackdropBlur"
        anchors.fill: parent
        visible: root.backdrop !== null
        source: behind
        deviation: 5 * root.entrance
        radius: 12
        samples: 25
    }
    Rectangle {
        anchors.fill: parent
        color: root.colors.transparentOpacityOpacityBlack70
        opacity: root.entrance
    }

    ImageEditorCanvas {
        id: canvas
        objectName: "editImageCanvas"
        anchors.fill: parent
        editor: editState.editorObject()
        enableZoom: true
    }

    // The text being typed, over the picture's centre.
    Rectangle {
        visible: editState.textOpen
        anchors.fill: parent
        color: "transparent"
        TextInput {
            id: textInput
            objectName: "editImageTextInput"
            anchors.centerIn: parent
            width: Math.min(parent.width - 96, Math.max(200, contentWidth + 8))
            horizontalAlignment: TextInput.AlignHCenter
            color: editState.textColor
            font.pixelSize: Math.max(1, editState.textPixelSize * (canvas.mapFromImage(Qt.point(1, 0)).x - canvas.mapFromImage(Qt.point(0, 0)).x))
            text: editState.editingText
            onTextEdited: editState.editingText = text
            Keys.forwardTo: [root]
            Text {
                anchors.centerIn: parent
                visible: textInput.text.length === 0
                text: Tr.imageEditorEnterText
                color: root.colors.text03
                font.pixelSize: 24
            }
        }
        onVisibleChanged: if (visible) textInput.forceActiveFocus(); else root.forceActiveFocus()
    }

    Row {
        id: toolbar
        objectName: "editImageToolbar"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 16
        spacing: 8

        GalleryButtonGroup {
            GalleryToolButton {
                objectName: "editReduce"
                glyph: 0xF1F9
                label: Tr.imageEditorReduce
                onTapped: editState.zoom(1 / 1.2)
            }
            Text {
                objectName: "editZoomText"
                width: 48
                height: 32
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: editState.percentText
                color: root.colors.text01
                font.pixelSize: 13
            }
            GalleryToolButton {
                objectName: "editMagnify"
                glyph: 0xF261
                label: Tr.imageEditorMagnify
                onTapped: editState.zoom(1.2)
            }
            Rectangle { width: 1; height: 16; anchors.verticalCenter: parent.verticalCenter; color: root.colors.schemesOutlineVariant }
            GalleryToolButton {
                objectName: "editReset"
                glyph: 0xF210
                label: Tr.imageEditorReset
                onTapped: editState.reset()
            }
            Rectangle { width: 1; height: 16; anchors.verticalCenter: parent.verticalCenter; color: root.colors.schemesOutlineVariant }
            Repeater {
                model: editState.toolLabels.length
                delegate: Popover {
                    id: pop
                    required property int index
                    objectName: "editTool_" + index
                    width: 32
                    height: 32
                    position: 3
                    trigger: Popover.Manual
                    animationDuration: 200
                    isOpen: editState.popoverTool === index
                    onOpenChanged: (v) => { if (!v && editState.popoverTool === index) editState.clickTool(index) }
                    GalleryToolButton {
                        anchors.fill: parent
                        objectName: "editToolButton_" + pop.index
                        glyph: editState.toolGlyphs[pop.index]
                        label: editState.activeTool < 0 ? editState.toolLabels[pop.index] : ""
                        Rectangle {
                            anchors.fill: parent
                            radius: 6
                            z: -1
                            color: editState.activeTool === pop.index ? Qt.rgba(1, 1, 1, 0.2) : "transparent"
                        }
                        onTapped: editState.clickTool(pop.index)
                    }
                    popup: Component {
                        Column {
                            // The arrow pointing at the tool's button.
                            Item {
                                width: parent.width
                                height: 6
                                clip: true
                                Rectangle {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    y: 2
                                    width: 9
                                    height: 9
                                    rotation: 45
                                    color: root.colors.transparentOpacityOpacityBlack60
                                }
                            }
                            GalleryButtonGroup {
                                padding: 8
                                objectName: "editToolSettings"
                                EditImageSizeSelector {
                                    textTool: pop.index === 5
                                    fontSize: editState.fontSize
                                    strokeWidth: editState.strokeWidth
                                    onFontSizeSelected: (size) => editState.selectFontSize(size)
                                    onThicknessSelected: (width) => editState.selectThickness(width)
                                }
                                Rectangle { width: 1; height: 16; anchors.verticalCenter: parent.verticalCenter; color: root.colors.schemesOutlineVariant }
                                EditImagePresetColorRow {
                                    anchors.verticalCenter: parent.verticalCenter
                                    color: editState.selectedColor
                                    onSelected: (c) => editState.selectColor(c)
                                }
                            }
                        }
                    }
                }
            }
            AppFilledButton {
                objectName: "editDone"
                size: ButtonStyle.ButtonSize.Small
                label: editState.doneLabel
                pressHandler: function() { editState.finish() }
            }
        }
        GalleryButtonGroup {
            GalleryToolButton {
                objectName: "editClose"
                glyph: 0xF1A6
                label: Tr.imageEditorClose
                onTapped: editState.close()
            }
        }
    }

    // While the result renders: a barrier that takes every tap, with a spinner.
    Rectangle {
        objectName: "editLoading"
        visible: editState.rendering
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.6)
        MouseArea { anchors.fill: parent; hoverEnabled: true }
        LoadingIndicator2 { anchors.centerIn: parent; color: "white" }
    }
}
