// The content of the header menu's "Privacy Settings": the member's "Allow Direct Message" switch and "Save".
// The switch is a draft; "Save" closes the dialog once the service has taken it.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Column {
    id: root
    objectName: "communityPrivacySettingsDialog"
    property alias communityId: form.communityId
    readonly property alias form: form
    width: 516 - 48
    spacing: 24

    CommunityPrivacyForm {
        id: form
        onSaved: DialogHost.popRoute(root, true)
    }

    FormSection {
        width: parent.width
        SwitchListItem {
            objectName: "privacyAllowDmSwitch"
            width: parent.width
            leadingIcon: 0xF15A
            title: Tr.cmAllowDm
            subtitle: Tr.cmAllowDmSubtitle
            value: form.allowDm
            changeHandler: function(on) { form.allowDm = on }
        }
    }
    AppFilledButton {
        objectName: "privacySettingsSave"
        width: parent.width
        label: Tr.save
        loading: form.busy
        pressHandler: () => form.save()
    }
}
