// The feedback form's fields: the chosen type, up to nine pictures, the description and the contact. Stands
// inside a PowerForm, whose "content", "mobile" and "attachments" it adds.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings

Column {
    id: view
    objectName: "feedbackFormView"
    required property string reasonText
    // function(): picks pictures into the form
    property var pick: null
    readonly property int maxImages: 9
    property int imageCount: 0
    spacing: 16

    FormSection {
        width: view.width
        ListItem { objectName: "feedbackReasonRow"; title: view.reasonText }
    }
    FormSection {
        width: view.width
        decorated: false
        header: Component {
            Row {
                spacing: 4
                topPadding: 8
                bottomPadding: 8
                Text {
                    objectName: "feedbackImagesTitle"
                    text: Tr.feedbackImages
                    font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
                    color: Theme.tokens.colors.text02
                }
                Text {
                    objectName: "feedbackImagesCount"
                    anchors.baseline: parent.children[0].baseline
                    text: "(" + view.imageCount + "/" + view.maxImages + ")"
                    font { family: Theme.controls.fontFamily; pixelSize: 12 }
                    color: Theme.tokens.colors.text04
                }
            }
        }
        ReorderableMediaHorizontalListFormItem {
            objectName: "feedbackImages"
            width: view.width
            name: "attachments"
            itemSize: 76
            canAdd: count < view.maxImages
            pick: view.pick
            onCountChanged: view.imageCount = count
        }
    }
    FormSection {
        width: view.width
        title: Tr.feedbackDescribe
        decorated: false
        MultilineInputField {
            objectName: "feedbackDescription"
            width: parent.width
            name: "content"
            hintText: Tr.feedbackContentHint
            maxLines: 5
            maxLength: 200
        }
    }
    FormSection {
        width: view.width
        title: Tr.feedbackContact
        decorated: false
        InputField {
            objectName: "feedbackContact"
            width: parent.width
            name: "mobile"
            hintText: Tr.feedbackContactHint
            inputFieldStyle: InputFieldStyle.fill
            maxLength: 100
        }
    }
}
