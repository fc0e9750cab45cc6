// One notice channel's switch: a 480 x 290 dialog whose "Save" sends it, or in a mobile browser a page whose
// switch sends each change at once.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Notification

Item {
    id: page
    objectName: "noticeSettingsPage"
    // In a mobile browser the route shows a full page.
    property bool mobile: DialogHost.mobileBrowser
    property string channelId
    readonly property alias settings: settings
    implicitWidth: mobile ? 375 : 480
    implicitHeight: mobile ? 667 : 290
    width: mobile && parent ? parent.width : implicitWidth
    height: mobile && parent ? parent.height : implicitHeight

    function routePage() {
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) return p
        return null
    }
    function close() {
        if (routePage()) DialogHost.popRoute(page)
        else page.closed()
    }
    signal closed()

    NoticeChannelSettings {
        id: settings
        channelId: page.channelId
    }
    Component.onCompleted: {
        const p = routePage()
        if (p && page.channelId === "") settings.pageKey = p.pageKey
    }

    Rectangle {
        anchors.fill: parent
        radius: page.mobile ? 0 : 16
        color: Theme.tokens.colors.fill04
        border.width: page.mobile ? 0 : 1
        border.color: Theme.tokens.colors.border05
    }
    Column {
        visible: settings.present
        anchors { fill: parent; margins: 24 }
        spacing: 16
        Text {
            objectName: "noticeSettingsTitle"
            width: parent.width
            horizontalAlignment: page.mobile ? Text.AlignLeft : Text.AlignHCenter
            text: settings.title
            color: Theme.tokens.colors.text01
            font.pixelSize: 18
            font.weight: Font.DemiBold
        }
        Rectangle {
            width: parent.width
            height: row.implicitHeight
            radius: 12
            color: Theme.tokens.colors.fill01
            SwitchListItem {
                id: row
                objectName: "noticeSwitch"
                width: parent.width
                title: settings.label
                value: settings.enabled
                changeHandler: function(on) {
                    settings.enabled = on
                    if (page.mobile) settings.save()
                }
            }
        }
        Text {
            objectName: "noticeSettingsCaption"
            width: parent.width
            wrapMode: Text.Wrap
            text: Tr.noticeSettingsCaption
            color: Theme.tokens.colors.text03
            font.pixelSize: 12
        }
        Row {
            visible: !page.mobile
            width: parent.width
            spacing: 12
            AppOutlinedButton {
                objectName: "noticeSettingsCancel"
                width: (parent.width - 12) / 2
                label: Tr.cancel
                size: ButtonStyle.ButtonSize.Large
                pressHandler: function() { page.close() }
            }
            AppFilledButton {
                objectName: "noticeSettingsSave"
                width: (parent.width - 12) / 2
                label: Tr.save
                size: ButtonStyle.ButtonSize.Large
                pressHandler: function() { settings.save(); page.close() }
            }
        }
    }
}
