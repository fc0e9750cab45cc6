// The phone layout's image editor, a full page in the dark colours: close, undo and redo above the picture,
// the tools and "Done" below it, and over the picture the brush's slider and palette, the text palette, the
// emoji sheet or the crop bar of whichever sub-editor is open.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n

FocusScope {
    id: root
    objectName: "editImagePage"
    property alias url: pageState.url
    property alias action: pageState.action
    readonly property alias pageState: pageState
    readonly property var colors: ThemeSwitcher.darkTheme.colors
    // The sub-editors as the state numbers them.
    readonly property bool paintOpen: pageState.openSubEditor === 1
    readonly property bool textOpen: pageState.openSubEditor === 2
    readonly property bool cropOpen: pageState.openSubEditor === 3
    readonly property bool stickerOpen: pageState.openSubEditor === 4
    focus: true

    EditImagePageState {
        id: pageState
        onShareRequested: ChoiceSheets.showActionSheet({
            items: [
                { label: Tr.imageEditorForward, value: "forward", action: function() { pageState.forward() } },
                { label: Tr.imageEditorSave, value: "save", action: function() { pageState.saveShared() } }
            ],
            showCancel: true
        })
    }
    function routePage() {
        for (let p = root.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) return p
        return null
    }
    Component.onCompleted: {
        const p = routePage()
        if (p && pageState.pageKey === "") pageState.pageKey = p.pageKey
        forceActiveFocus()
    }
    // The system back action: a sub-editor closes; changes are confirmed before they are dropped.
    function back() {
        if (!pageState.back()) return
        DialogHost.showConfirmationDialog({
            title: Tr.imageEditorCloseTitle,
            subtitle: Tr.imageEditorCloseText,
            okText: Tr.imageEditorOk,
            cancelText: Tr.imageEditorCancel,
            onOk: function() { pageState.close() }
        })
    }
    Keys.onPressed: (event) => {
        if ((event.key === Qt.Key_Back || event.key === Qt.Key_Escape) && !textInput.activeFocus) {
            root.back()
            event.accepted = true
        }
    }

    Rectangle { anchors.fill: parent; color: "black" }

    // App bar: close, then undo and redo of the open editor.
    Item {
        id: appBar
        objectName: "editImageAppBar"
        anchors { top: parent.top; left: parent.left; right: parent.right }
        height: 56
        AppIconButton3 {
            objectName: "editImageClose"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            glyph: 0xF1F2
            overwrite: ({ iconColor: "white" })
            pressHandler: function() { pageState.close() }
        }
        Row {
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 4
            AppIconButton3 {
                objectName: "editImageUndo"
                glyph: 0xF101  // the font has no undo glyph: the reply arrow
                enabled: pageState.canUndo
                overwrite: ({ iconColor: enabled ? "white" : root.colors.text03 })
                pressHandler: function() { pageState.undo() }
            }
            AppIconButton3 {
                objectName: "editImageRedo"
                glyph: 0xF159  // and no redo glyph: the forward arrow
                enabled: pageState.canRedo
                overwrite: ({ iconColor: enabled ? "white" : root.colors.text03 })
                pressHandler: function() { pageState.redo() }
            }
        }
    }

    ImageEditorCanvas {
        id: canvas
        objectName: "editImageCanvas"
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: bottomBar.top }
        editor: pageState.editorObject()
        frameColor: root.colors.schemesPrimary
        buttonColor: root.colors.schemesSurfaceContainer
        buttonIconColor: root.colors.schemesOnSurfaceVariant
        // A quarter turn shows as a turn: the picture starts where it stood and turns counter-clockwise into place.
        NumberAnimation on rotation {
            id: turnAnimation
            running: false
            from: 90
            to: 0
            duration: 250
            easing.type: Easing.OutCubic
        }
    }

    // Brush overlay: the width slider and the palette in free-hand mode, nothing over a blur.
    GradientBox {
        objectName: "editImageBrushOverlay"
        visible: root.paintOpen && pageState.showBrush
        anchors { left: parent.left; right: parent.right; bottom: bottomBar.top }
        Column {
            width: parent.width
            spacing: 8
            BrushSizeSlider {
                objectName: "editImageBrushSlider"
                width: parent.width
                value: pageState.strokeWidth
                onPicked: (w) => pageState.setStrokeWidth(w)
            }
            EditImagePresetColorRow {
                x: 16
                width: parent.width - 32
                compact: false
                color: pageState.paintColor
                onSelected: (c) => pageState.setPaintColor(c)
            }
        }
    }

    // Text sub-editor: the input over the picture and its palette.
    Item {
        visible: root.textOpen
        anchors.fill: canvas
        TextInput {
            id: textInput
            objectName: "editImageTextInput"
            anchors.centerIn: parent
            width: parent.width - 48
            horizontalAlignment: TextInput.AlignHCenter
            color: pageState.textColor
            font.pixelSize: 24
            text: pageState.editingText
            onTextEdited: pageState.editingText = text
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape || event.key === Qt.Key_Return) {
                    pageState.doneText()
                    event.accepted = true
                }
            }
            Text {
                anchors.centerIn: parent
                visible: textInput.text.length === 0
                text: Tr.imageEditorEnterText
                color: root.colors.text03
                font.pixelSize: 24
            }
        }
        GradientBox {
            objectName: "editImageTextPalette"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            EditImagePresetColorRow {
                x: 16
                width: parent.width - 32
                compact: false
                color: pageState.textColor
                onSelected: (c) => pageState.setTextColor(c)
            }
        }
        // After the frame that shows it, the input takes the keyboard.
        onVisibleChanged: if (visible) Qt.callLater(() => { if (root.textOpen) textInput.forceActiveFocus() })
                          else root.forceActiveFocus()
    }

    // Sticker sub-editor: the emoji keyboard in a sheet that opens at half the page and drags between half and
    // 80 %; a pick puts the emoji's picture on the picture, 100 x 100 on screen. A tap above the sheet closes it.
    Item {
        id: stickerSheet
        objectName: "editImageStickerSheet"
        visible: root.stickerOpen
        anchors.fill: parent
        z: 1
        readonly property real lowest: 0.5
        readonly property real highest: 0.8
        // The sheet's share of the page's height.
        property real position: lowest
        onVisibleChanged: if (visible) position = lowest
        MouseArea {
            anchors.fill: parent
            onClicked: pageState.closeSticker()
        }
        Rectangle {
            id: sheetBody
            objectName: "editImageStickerSheetBody"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: parent.height * stickerSheet.position
            radius: 16
            color: root.colors.schemesSurfaceBright
            // Square lower corners; taps on the sheet stay on it.
            Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 16; color: parent.color }
            MouseArea { anchors.fill: parent }
            Item {
                id: handle
                objectName: "editImageStickerHandle"
                width: parent.width
                height: 28
                DragIndicator { anchors.horizontalCenter: parent.horizontalCenter; color: root.colors.fill01 }
                DragHandler {
                    target: null
                    xAxis.enabled: false
                    property real from: 0
                    onActiveChanged: if (active) from = stickerSheet.position
                    onTranslationChanged: stickerSheet.position = Math.max(stickerSheet.lowest, Math.min(
                        stickerSheet.highest, from - translation.y / stickerSheet.height))
                }
            }
            EmojiKeyboard {
                objectName: "editImageEmojiKeyboard"
                anchors { left: parent.left; right: parent.right; top: handle.bottom; bottom: parent.bottom }
                onTapped: (name) => {
                    const a = canvas.mapFromImage(Qt.point(0, 0)), b = canvas.mapFromImage(Qt.point(100, 0))
                    const shown = Math.hypot(b.x - a.x, b.y - a.y)
                    pageState.addEmoji(name, shown > 0 ? 100 / shown : 1)
                }
            }
        }
    }

    // The bottom bar: the tools and "Done"; the crop sub-editor has its own bar instead.
    Item {
        id: bottomBar
        objectName: "editImageBottomBar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 64
        visible: !root.cropOpen
        Row {
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 4
            Repeater {
                model: pageState.toolGlyphs
                delegate: AppIconButton3 {
                    required property int modelData
                    required property int index
                    objectName: "editImageTool_" + index
                    size: ButtonStyle.ButtonSize.Medium
                    variant: ButtonStyle.IconButtonVariant.Standard
                    glyph: modelData
                    isSelected: pageState.activeMode >= 0 && pageState.highlighted(index)
                    overwrite: isSelected ? { iconColor: root.colors.schemesPrimary, backgroundColor: Qt.rgba(1, 1, 1, 0.16) }
                                          : { iconColor: "white" }
                    pressHandler: function() { pageState.tapTool(index) }
                }
            }
        }
        AppFilledButton {
            objectName: "editImageDone"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            variant: ButtonStyle.FilledVariant.Primary
            size: ButtonStyle.ButtonSize.Medium
            label: Tr.imageEditorDone
            pressHandler: function() { pageState.finish() }
        }
    }

    // The crop bar: the ratio presets while shown, then apply, rotate, ratios and "Done".
    Column {
        objectName: "editImageCropBar"
        visible: root.cropOpen
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        GradientBox {
            width: parent.width
            visible: pageState.showRatios
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 16
                Repeater {
                    model: pageState.cropPresets
                    delegate: Column {
                        required property var modelData
                        required property int index
                        objectName: "editImageRatio_" + index
                        readonly property bool selected: pageState.cropRatio !== undefined
                                                         && pageState.cropPresetSelected(modelData.ratio)
                        spacing: 4
                        // The font has no ratio glyphs: a frame of the ratio, the free one its corners.
                        Item {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 24
                            height: 24
                            readonly property color tint: parent.selected ? root.colors.schemesPrimary : "white"
                            KvlIcon {
                                anchors.centerIn: parent
                                visible: modelData.ratio < 0
                                codePoint: 0xF294
                                size: 24
                                color: parent.tint
                            }
                            Rectangle {
                                anchors.centerIn: parent
                                visible: modelData.ratio > 0
                                width: modelData.ratio >= 1 ? 20 : 20 * modelData.ratio
                                height: modelData.ratio >= 1 ? 20 / modelData.ratio : 20
                                color: "transparent"
                                border.width: 2
                                border.color: parent.tint
                                radius: 2
                            }
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: modelData.label
                            font.pixelSize: 12
                            color: parent.selected ? root.colors.schemesPrimary : "white"
                        }
                        TapHandler { onTapped: pageState.selectCropRatio(parent.modelData.ratio) }
                    }
                }
            }
        }
        Item {
            width: parent.width
            height: 64
            Rectangle { anchors.fill: parent; color: "#131614" }
            AppIconButton3 {
                objectName: "editImageCropApply"
                anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                glyph: 0xF132
                overwrite: ({ iconColor: "white" })
                pressHandler: function() { pageState.applyCrop() }
            }
            Row {
                anchors.centerIn: parent
                spacing: 8
                AppIconButton3 {
                    objectName: "editImageCropRotate"
                    glyph: 0xF210
                    overwrite: ({ iconColor: "white" })
                    pressHandler: function() {
                        pageState.rotateLeft()
                        turnAnimation.restart()
                    }
                }
                AppIconButton3 {
                    objectName: "editImageCropRatios"
                    glyph: 0xF294  // the font has no aspect-ratio glyph
                    isSelected: pageState.showRatios
                    overwrite: ({ iconColor: "white", backgroundColor: "transparent" })
                    pressHandler: function() { pageState.toggleRatios() }
                }
            }
            AppFilledButton {
                objectName: "editImageCropDone"
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                size: ButtonStyle.ButtonSize.Medium
                label: Tr.imageEditorDone
                pressHandler: function() { pageState.applyCropAndFinish() }
            }
        }
    }

    // While the result renders: a barrier that takes every tap, with a spinner.
    Rectangle {
        objectName: "editImageLoading"
        visible: pageState.rendering
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.6)
        MouseArea { anchors.fill: parent; hoverEnabled: true }
        LoadingIndicator2 { anchors.centerIn: parent; color: "white" }
    }

    // The child inside an inset over a gradient from clear to the page's dark at the bottom.
    component GradientBox: Item {
        default property alias content: inner.data
        implicitHeight: inner.childrenRect.height + 24
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: "#131614" }
            }
        }
        Item {
            id: inner
            anchors { fill: parent; topMargin: 12; bottomMargin: 12 }
        }
    }

    // The brush width from 10 to 50: a wedge from 2 to 12 pixels thick with the thumb on it.
    component BrushSizeSlider: Item {
        id: slider
        property real value: 10
        signal picked(real width)
        readonly property real fraction: EditImagePalette.brushFraction(value)
        implicitHeight: 40
        Canvas {
            id: track
            x: 48
            y: 12
            width: parent.width - 96
            height: 16
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.fillStyle = Qt.rgba(1, 1, 1, 0.3)
                ctx.beginPath()
                ctx.moveTo(0, 5)
                ctx.lineTo(width - 6, 0)
                ctx.arc(width - 6, 6, 6, -Math.PI / 2, Math.PI / 2)
                ctx.lineTo(0, 7)
                ctx.closePath()
                ctx.fill()
            }
            onWidthChanged: requestPaint()
        }
        Rectangle {
            objectName: "brushThumb"
            width: 16
            height: 16
            radius: 8
            color: root.colors.schemesPrimary
            x: track.x + slider.fraction * track.width - 8
            y: track.y + 6 - 8
        }
        MouseArea {
            anchors.fill: parent
            onPressed: (mouse) => slider.picked(EditImagePalette.brushWidthAt(mouse.x, slider.width))
            onPositionChanged: (mouse) => { if (pressed) slider.picked(EditImagePalette.brushWidthAt(mouse.x, slider.width)) }
        }
    }
}
