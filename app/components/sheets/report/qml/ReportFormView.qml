// The report form in the desktop dialog: the preview, the reasons, the evidence images, the words, the
// agreement line and the report button.
import QtQuick
import QtQuick.Dialogs
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: page
    objectName: "reportForm"
    required property QtObject form
    implicitWidth: DialogHost.dialogWidth("xLarge")
    implicitHeight: Math.min(620, fields.implicitHeight + 24 + footer.implicitHeight)

    Connections {
        target: page.form
        function onFinished() { DialogHost.popRoute(page) }
    }

    Flickable {
        id: scroller
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: footer.top; bottomMargin: 24 }
        contentHeight: fields.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: fields
            x: 24
            width: scroller.width - 48
            spacing: 0
            Rectangle {
                objectName: "reportPreviewBox"
                width: parent.width
                height: Math.max(80, Math.min(208, preview.implicitHeight + 32))
                radius: 12
                color: Theme.tokens.colors.background05
                border.color: Theme.tokens.colors.border01
                clip: true
                ReportPreview {
                    id: preview
                    x: 16; y: 16
                    width: parent.width - 32
                    data_: page.form.preview
                    form: page.form
                }
            }
            Item { width: 1; height: 16 }
            ReportHeading { text: Tr.reportSelectReason }
            Item { width: 1; height: 12 }
            ReportReasonChips { width: parent.width; form: page.form }
            Item { width: 1; height: 24 }
            ReportHeading { objectName: "reportImageHeading"; text: Tr.reportImage + " (" + page.form.images.length + "/9)" }
            Item { width: 1; height: 16 }
            ReorderableMediaHorizontalList {
                objectName: "reportImages"
                width: parent.width
                itemSize: 76
                attachments: page.form.images
                showAddButton: page.form.canAddImages
                onAdd: function() { if (!page.form.pickImages()) picker.open() }
                onDelete: function(index) { page.form.removeImage(index) }
                onReorder: function(from, to) { page.form.moveImage(from, to) }
            }
            Item { width: 1; height: 24 }
            ReportHeading { text: Tr.reportDetailedDescription }
            Item { width: 1; height: 8 }
            Rectangle {
                width: parent.width
                height: 82
                radius: 8
                color: Theme.tokens.colors.fill02
                border.color: Theme.tokens.colors.border01
                TextEdit {
                    id: words
                    objectName: "reportDescription"
                    anchors.fill: parent
                    anchors.leftMargin: 12; anchors.rightMargin: 12; anchors.topMargin: 8; anchors.bottomMargin: 8
                    wrapMode: TextEdit.Wrap
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 16
                    color: Theme.tokens.colors.text01
                    clip: true
                    text: page.form.description
                    onTextChanged: {
                        if (text === page.form.description) return
                        page.form.description = text
                        // The form keeps 200 characters; the field shows what it kept.
                        if (text !== page.form.description) {
                            const pos = Math.min(cursorPosition, page.form.description.length)
                            text = page.form.description
                            cursorPosition = pos
                        }
                    }
                    Text {
                        visible: words.text.length === 0
                        text: Tr.reportContentHint
                        font: words.font
                        color: Theme.tokens.colors.text04
                    }
                }
            }
        }
    }

    Row {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 24; rightMargin: 24 }
        spacing: 36
        Text {
            id: agreement
            objectName: "reportAgreement"
            width: footer.width - 36 - button.width
            anchors.verticalCenter: parent.verticalCenter
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: Theme.tokens.colors.text03
            linkColor: Theme.tokens.colors.bluePrimary
            function esc(s) { return s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;") }
            text: esc(Tr.reportAgreementLead) + "<a href=\"agreement\">" + esc(Tr.reportUserAgreement) + "</a>"
                  + esc(Tr.reportAnd) + "<a href=\"privacy\">" + esc(Tr.reportPrivacyPolicy) + "</a>"
                  + esc(Tr.reportAgreementTail)
            onLinkActivated: (link) => link === "agreement" ? page.form.openAgreement() : page.form.openPrivacy()
            HoverHandler { cursorShape: agreement.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor }
        }
        AppFilledButton {
            id: button
            objectName: "reportButton"
            anchors.verticalCenter: parent.verticalCenter
            variant: ButtonStyle.FilledVariant.Dangerous
            size: ButtonStyle.ButtonSize.Large
            label: Tr.reportButton
            enabled: page.form.hasReason
            loading: page.form.submitting
            pressHandler: function() { page.form.submit() }
        }
    }

    // Only where the program installed no picker of its own (the form on its own in tests).
    FileDialog {
        id: picker
        fileMode: FileDialog.OpenFiles
        nameFilters: ["Images (*.png *.jpg *.jpeg *.gif *.webp *.bmp)"]
        onAccepted: page.form.addPicked(selectedFiles.map(u => u.toString()))
    }
}
