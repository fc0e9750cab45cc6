// The avatar step after the account exists: an own picture (which wins) or one of the six defaults.
pragma ComponentBehavior: Bound
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components
import Korvella.SignIn

Item {
    id: page
    objectName: "avatarStepPage"
    AvatarStepModel { id: step }
    QtObject { id: choice; property string value: step.selected; onValueChanged: step.selected = value }

    SignInCard {
        width: 480
        spacing: 24
        PowerForm {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 168
            ImageFormField {
                id: picture
                objectName: "avatarPicture"
                name: "avatar"
                size: Qt.size(168, 168)
                radius: 100
                onResourceChanged: step.pickedFile = resource !== undefined && resource.isLocal ? resource.path : ""
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Tr.selectDefaultAvatar
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            font.weight: Font.Medium
            color: Theme.tokens.colors.text01
        }
        Flow {
            id: grid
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
}
