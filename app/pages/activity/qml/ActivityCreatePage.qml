// Creating or editing an event: title, description, start and end, and where it happens (an offline address,
// a web link or a channel of the community), with "Publish Event". The page of the creation route, 820 by at
// most 700 on the desktop; closing with unsaved changes asks whether to keep them as the form's draft.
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

    implicitWidth: 820
    implicitHeight: 700
    radius: 12
    color: Theme.tokens.colors.background03

    ActivityCreateHost {
        id: host
        page: page
        titleField: titleField
        descriptionField: descriptionField
        locationField: locationField
    }

    Item {
        id: head
        width: parent.width
        height: 64
        Text {
            objectName: "activityCreateTitle"
            anchors { left: parent.left; leftMargin: 24; verticalCenter: parent.verticalCenter }
            text: form.formTitle
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        AppIconButton {
            objectName: "activityCreateClose"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            glyph: 0xF1A6
            tapHandler: () => host.close()
        }
    }

    ActivityCoverPicker {
        id: coverBox
        visible: form.ready
        x: 24
        anchors.top: head.bottom
        width: 292
        form: page.form
    }

    Flickable {
        id: scroll
        visible: form.ready
        anchors { left: coverBox.right; right: parent.right; top: head.bottom; bottom: bar.top; leftMargin: 24; rightMargin: 24 }
        contentHeight: content.height + 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: scroll.width
            spacing: 12

            ActivityFormField {
                id: titleField
                objectName: "activityCreateName"
                width: parent.width
                hint: Tr.activityEventNameHint
                onEdited: (text) => form.title = text
            }
            ActivityFormField {
                id: descriptionField
                objectName: "activityCreateDescription"
                width: parent.width
                multiline: true
                hint: Tr.activityEventDetailsHint
                onEdited: (text) => form.description = text
            }
            Repeater {
                model: [{ label: Tr.activityStartTime, start: true }, { label: Tr.activityEndTime, start: false }]
                delegate: Row {
                    required property var modelData
                    readonly property bool start: modelData.start
                    objectName: start ? "activityCreateStart" : "activityCreateEnd"
                    spacing: 12
                    Text {
                        width: 80
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.label
                        color: Theme.tokens.colors.text02
                        font.pixelSize: 14
                    }
                    DatePickerDropdownField {
                        objectName: "dateField"
                        width: 180
                        value: start ? form.startTime : form.endTime
                        firstDate: start ? form.firstStartDate() : form.startTime
                        lastDate: form.lastPickDate()
                        enabled: !(start && form.startLocked)
                        onConfirm: (day) => start ? form.setStartDate(day) : form.setEndDate(day)
                    }
                    TimePickerDropdownField {
                        objectName: "timeField"
                        width: 120
                        value: start ? form.startTime : form.endTime
                        enabled: !(start && form.startLocked)
                        confirmText: Tr.activityOk
                        cancelText: Tr.activityCancel
                        onConfirm: (hour, minute) => start ? form.setStartClock(hour, minute) : form.setEndClock(hour, minute)
                    }
                    // The start of an ongoing event stays; a tap says why.
                    TapHandler {
                        enabled: start && form.startLocked
                        onTapped: form.setStartDate(form.startTime)
                    }
                }
            }
            Text {
                text: Tr.activityLocation
                color: Theme.tokens.colors.text02
                font.pixelSize: 14
                font.weight: Font.Medium
            }
            Row {
                spacing: 8
                Repeater {
                    model: [{ kind: "offline", label: Tr.activityKindOffline }, { kind: "link", label: Tr.activityKindLink },
                            { kind: "channel", label: Tr.activityKindChannel }]
                    delegate: Rectangle {
                        required property var modelData
                        readonly property bool chosen: form.locationKind === modelData.kind
                        objectName: "activityKind_" + modelData.kind
                        width: kindLabel.implicitWidth + 32
                        height: 32
                        radius: 16
                        color: chosen ? Theme.tokens.colors.primary02 : Theme.tokens.colors.fill03
                        Text {
                            id: kindLabel
                            anchors.centerIn: parent
                            text: modelData.label
                            color: chosen ? "white" : Theme.tokens.colors.text02
                            font.pixelSize: 14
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
            Column {
                objectName: "activityCreateChannels"
                visible: form.locationKind === "channel"
                width: parent.width
                spacing: 4
                ActivityFormField {
                    id: channelFilter
                    objectName: "activityChannelFilter"
                    width: parent.width
                    hint: form.channelTargetName
                    onAccepted: if (form.chooseSingleMatch(channelFilter.text)) channelFilter.text = ""
                }
                Repeater {
                    model: form.channelsMatching(channelFilter.text)
                    delegate: Rectangle {
                        required property var modelData
                        objectName: "activityChannel_" + modelData.channelId
                        width: parent.width
                        height: 36
                        radius: 6
                        color: form.channelTarget === modelData.channelId ? Theme.tokens.colors.fill03 : "transparent"
                        border.width: form.channelTarget === modelData.channelId ? 1 : 0
                        border.color: Theme.tokens.colors.primary02
                        Text {
                            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                            text: "# " + modelData.name
                            color: Theme.tokens.colors.text01
                            font.pixelSize: 14
                        }
                        TapHandler {
                            onTapped: {
                                form.channelTarget = modelData.channelId
                                channelFilter.text = ""
                            }
                        }
                    }
                }
            }
        }
    }

    Item {
        id: bar
        visible: form.ready
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 72
        AppTextButton {
            objectName: "activityPreview"
            anchors { right: publishButton.left; rightMargin: 16; verticalCenter: parent.verticalCenter }
            label: Tr.activityPreviewSuffix
            pressHandler: () => form.preview()
        }
        AppFilledButton {
            id: publishButton
            objectName: "activityPublish"
            anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter }
            label: Tr.activityPublishEvent
            enabled: form.canPublish && !form.busy
            loading: form.busy
            pressHandler: () => form.publish()
        }
    }
}
