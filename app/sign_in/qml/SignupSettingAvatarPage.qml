// The wizard's avatar step: an own picture (which wins) or one of the six defaults; then home.
pragma ComponentBehavior: Bound
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components
import Korvella.SignIn

SignUpScaffold {
    objectName: "signupSettingAvatarPage"
    backButton: false
    spacing: 24
    AvatarStepModel { id: step; landscape: false }
    QtObject { id: choice; property string value: step.selected; onValueChanged: step.selected = value }

    PowerForm {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 200
        ImageFormField {
            objectName: "avatarPicture"
            name: "avatar"
            size: Qt.size(200, 200)
            radius: 100
            onResourceChanged: step.pickedFile = resource !== undefined && resource.isLocal ? resource.path : ""
        }
    }
    PageTitle { text: Tr.selectDefaultAvatar; size: 16; horizontalAlignment: Text.AlignHCenter }
    Flow {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 3 * 56 + 2 * 23
        spacing: 23
        Repeater {
            model: step.avatars
            ImageFormFieldAvatar {
                required property string modelData
                required property int index
                objectName: "defaultAvatar" + index
                url: modelData
                selectedUrl: choice.value
                selection: choice
            }
        }
    }
    AppFilledButton {
        objectName: "avatarNext"
        width: parent.width
        size: ButtonStyle.ButtonSize.Large
        label: Tr.authNext
        pressHandler: () => step.next()
    }
}
