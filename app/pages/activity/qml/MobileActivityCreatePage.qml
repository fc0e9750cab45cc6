// The event form as a page of its own in a mobile browser: an app bar with close and the title, then the cover,
// title, description, the two time cards (each opens the date-time sheet) and where it happens (a channel
// chosen from a sheet, or a typed address or link), over "Preview" and "Publish Event".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Activity

Rectangle {
    id: page
    objectName: "activityCreatePage"

    readonly property alias form: host.form
    readonly property alias filled: host.filled

    color: Theme.tokens.colors.background02
    // The page holds the keyboard so a system back reaches it: with unsaved changes it asks first.
    focus: true
    Keys.onBackPressed: (event) => { event.accepted = true; host.close() }
    Keys.onEscapePressed: (event) => { event.accepted = true; host.close() }

    // A tap beside the focused field hides the keyboard; a tap on the field itself keeps it. The scrolled
    // content takes its own taps, so it has a handler of its own.
    function tappedBeside(on, point) {
        const focused = page.Window.activeFocusItem
        if (!focused || focused === page)
            return
        // The field's whole box counts, not only its text.
        let box = focused
        for (let a = focused.parent; a && a !== page; a = a.parent)
            if (a.editor === focused) { box = a; break }
        if (!box.contains(box.mapFromItem(on, point.position.x, point.position.y)))
            page.forceActiveFocus()
    }
    // Beneath everything: the taps the page's rows leave.
    MouseArea {
        anchors.fill: parent
        onClicked: (mouse) => page.tappedBeside(page, { position: Qt.point(mouse.x, mouse.y) })
    }

    ActivityCreateHost {
        id: host
        page: page
        titleField: titleField
        descriptionField: descriptionField
        locationField: locationField
    }

    // The date-time sheet of the start or the end; a locked start only says why.
    function pickTime(start) {
        if (start && form.startLocked) {
            form.setTime(true, form.startTime)
            return
        }
        timeSheetStart = start
        DialogHost.showSheet({ child: timeSheet })
    }
    property bool timeSheetStart: true
    property Component timeSheet: Component {
        DateTimeScrollSheet {
            objectName: "activityTimeSheet"
            width: parent ? parent.width : 390
            title: page.timeSheetStart ? Tr.setStartTime : Tr.setEndTime
            initialDateTime: page.timeSheetStart ? page.form.startTime : page.form.endTime
            minimumDateTime: page.timeSheetStart ? page.form.earliestStart() : page.form.startTime
            onSave: function(value) {
                DialogHost.popRoutes(1)
                page.form.setTime(page.timeSheetStart, value)
            }
        }
    }

    Item {
        id: head
        width: parent.width
        height: 56
        AppIconButton {
            objectName: "activityCreateClose"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            glyph: 0xF1A6
            iconSize: 20
            backgroundColor: "transparent"
            tapHandler: () => host.close()
        }
        Text {
            objectName: "activityCreateTitle"
            anchors.centerIn: parent
            text: form.formTitle
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
    }

    Flickable {
        id: scroll
        objectName: "activityCreateScroll"
        visible: form.ready
        anchors { left: parent.left; right: parent.right; top: head.bottom; bottom: bar.top; leftMargin: 16; rightMargin: 16 }
        contentHeight: content.height + 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: scroll.width
            spacing: 12
            TapHandler { onTapped: (point) => page.tappedBeside(content, point) }

            ActivityCoverPicker { width: parent.width; form: page.form }
            ActivityFormField {
                id: titleField
                objectName: "activityCreateName"
                width: parent.width
                hint: Tr.activityEventNameHint
                onEdited: (text) => form.title = text
            }
            Rectangle { width: parent.width; height: 1; color: Theme.tokens.colors.line04 }
            ActivityFormField {
                id: descriptionField
                objectName: "activityCreateDescription"
                width: parent.width
                height: 138
                multiline: true
                hint: Tr.activityEventDetailsHint
                onEdited: (text) => form.description = text
            }
            Row {
                width: parent.width
                spacing: 12
                Repeater {
                    model: [{ label: Tr.activityStartTime, start: true }, { label: Tr.activityEndTime, start: false }]
                    delegate: Rectangle {
                        required property var modelData
                        objectName: modelData.start ? "activityCreateStart" : "activityCreateEnd"
                        width: (parent.width - 12) / 2
                        height: 64
                        radius: 8
                        color: Theme.tokens.colors.fill03
                        Column {
                            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
                            spacing: 4
                            Text { text: modelData.label; color: Theme.tokens.colors.text03; font.pixelSize: 12 }
                            Text {
                                objectName: "timeValue"
                                width: parent.width
                                text: modelData.start ? form.startText : form.endText
                                color: Theme.tokens.colors.text01
                                font.pixelSize: 14
                                elide: Text.ElideRight
                            }
                        }
                        TapHandler { onTapped: page.pickTime(modelData.start) }
                    }
                }
            }
            Text {
                objectName: "activityLocationLabel"
                text: Tr.activityLocation
                color: Theme.tokens.colors.text02
                font.pixelSize: 14
                font.weight: Font.Medium
            }
            Row {
                width: parent.width
                Repeater {
                    model: [{ kind: "channel", label: Tr.activityKindChannel }, { kind: "offline", label: Tr.activityKindOffline },
                            { kind: "link", label: Tr.activityKindLink }]
                    delegate: Item {
                        required property var modelData
                        readonly property bool chosen: form.locationKind === modelData.kind
                        objectName: "activityKind_" + modelData.kind
                        width: parent.width / 3
                        height: 32
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 18
                                height: 18
                                radius: 9
                                color: "transparent"
                                border.width: 2
                                border.color: chosen ? Theme.tokens.colors.primary02 : Theme.tokens.colors.border05
                                Rectangle {
                                    visible: chosen
                                    anchors.centerIn: parent
                                    width: 8
                                    height: 8
                                    radius: 4
                                    color: Theme.tokens.colors.primary02
                                }
                            }
                            Text { text: modelData.label; color: Theme.tokens.colors.text01; font.pixelSize: 14 }
                        }
                        TapHandler { onTapped: form.locationKind = modelData.kind }
                    }
                }
            }
            ActivityFormField {
                id: locationField
                objectName: "activityCreateLocation"
                visible: form.locationKind !== "channel"
                width: parent.width
                hint: form.locationHint
                onEdited: (text) => form.locationText = text
            }
            Rectangle {
                objectName: "activityCreateChannelBox"
                visible: form.locationKind === "channel"
                width: parent.width
                height: 44
                radius: 8
                color: Theme.tokens.colors.fill03
                Text {
                    id: channelLabel
                    anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                    width: Math.min(implicitWidth, parent.width / 2)
                    text: Tr.activityChannelRequired
                    color: Theme.tokens.colors.text01
                    font.pixelSize: 14
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "activityChannelName"
                    anchors { right: arrow.left; rightMargin: 4; verticalCenter: parent.verticalCenter }
                    width: Math.min(implicitWidth, arrow.x - channelLabel.x - channelLabel.width - 16)
                    horizontalAlignment: Text.AlignRight
                    text: form.channelTargetName
                    color: Theme.tokens.colors.text03
                    font.pixelSize: 14
                    elide: Text.ElideRight
                }
                KvlIcon {
                    id: arrow
                    anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    codePoint: 0xF1DC
                    size: 12
                    color: Theme.tokens.colors.text03
                }
                TapHandler { onTapped: form.pickChannel() }
            }
        }
    }

    Row {
        id: bar
        visible: form.ready
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        height: 48
        spacing: 16
        Item {
            objectName: "activityPreview"
            width: 48
            height: parent.height
            Column {
                anchors.centerIn: parent
                spacing: 2
                KvlIcon { anchors.horizontalCenter: parent.horizontalCenter; codePoint: 0xF1E2; size: 18; color: Theme.tokens.colors.text02 }
                Text { text: Tr.activityPreviewSuffix; color: Theme.tokens.colors.text02; font.pixelSize: 11 }
            }
            TapHandler { onTapped: form.preview() }
        }
        AppFilledButton {
            objectName: "activityPublish"
            width: parent.width - 64
            height: parent.height
            label: Tr.activityPublishEvent
            enabled: form.canPublish && !form.busy
            loading: form.busy
            pressHandler: () => form.publish()
        }
    }
}
