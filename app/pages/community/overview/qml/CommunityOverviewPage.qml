// "Community Overview": one form over the community's name, icon, introduction and welcome settings; "Save"
// sends only what changed. A verified community asks before a new name goes for review; the owner also finds
// the transfer and the disband here.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.PowerForm
import Korvella.CommunityOverview

Rectangle {
    id: page
    objectName: "communityOverviewPage"
    property string communityId: ""
    readonly property alias model: overview
    readonly property alias formState: form.formState
    readonly property bool valid: overview.nameError(String(form.formState.values.name || "")).length === 0
    property var startValues: ({})
    color: Theme.tokens.colors.background02

    signal closeRequested()
    function close() { if (!DialogHost.popRoute(page)) page.closeRequested() }
    function changes() {
        const patch = form.formState.getPatchValues()
        delete patch.icon
        return patch
    }
    function save() {
        if (!page.valid || overview.busy) return
        const patch = page.changes()
        if (!overview.needsReview(patch)) { overview.save(patch, false); return }
        const result = DialogHost.showConfirmationRoute({ title: Tr.coPrompt, subtitle: Tr.coReviewQuestion,
            okText: Tr.coSubmitReview, cancelText: Tr.coCancelChanges, barrierDismissible: true, dangerous: false,
            showCancel: true })
        result.finished.connect(function() {
            if (!life.alive) return
            if (result.hasValue && result.value === true) overview.save(page.changes(), false)
            else page.resetForm()
        })
    }
    function resetForm() {
        form.formState.reset()
        overview.clearPicked()
    }
    function disband() {
        DialogHost.showConfirmationRoute({ subtitle: Tr.coDisbandConfirm, dangerous: true, barrierDismissible: true,
                                           showCancel: true, onOk: () => overview.disband() })
    }

    QtObject { id: life; property bool alive: true }
    Component.onDestruction: life.alive = false
    Component.onCompleted: {
        if (communityId.length > 0) overview.communityId = communityId
        else overview.openLocation()
    }

    CommunityOverviewForm {
        id: overview
        onChanged: if (found && Object.keys(page.startValues).length === 0) page.startValues = initialValues
        onSaved: page.close()
        onDisbanded: page.close()
        onRefused: (code) => {
            if (code !== 2025) return
            const result = DialogHost.showConfirmationRoute({ title: Tr.coPrompt, subtitle: Tr.coNameTooSimilar,
                okText: Tr.coEditAgain, cancelText: Tr.coDiscardChanges, barrierDismissible: true, dangerous: false,
                showCancel: true })
            result.finished.connect(function() {
                if (life.alive && !(result.hasValue && result.value === true)) page.resetForm()
            })
        }
        // A name arriving from the service follows into an untouched name field.
        onNameArrived: {
            if (form.formState.getPatchValues().name !== undefined) return
            form.formState.setFieldValue("name", overview.name)
            form.formState.save()
        }
    }

    SubtitleAppBar {
        id: bar
        objectName: "overviewAppBar"
        width: parent.width
        title: Tr.coTitle
        subtitle: overview.name
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton {
            formState: form.formState
            pendingOutsideForm: overview.pickedPicture.length > 0
        } }
        actions: [AppBarAction { custom: Component { AppTextButton {
            objectName: "overviewSave"
            label: Tr.coSave
            enabled: page.valid && !overview.busy
            pressHandler: () => page.save()
        } } }]
    }
    Flickable {
        objectName: "overviewScroll"
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: form.height + 32
        clip: true
        PowerForm {
            id: form
            x: 16
            width: parent.width - 32
            height: body.implicitHeight
            validateMode: ValidateMode.onChange
            // Taken once: later changes of the record reach the form only through the name rule below.
            initValue: page.startValues
            Column {
                id: body
                width: parent.width
                spacing: 16
                FormSection {
                    width: parent.width
                    Column {
                        width: parent.width
                        padding: 16
                        spacing: 8
                        Row {
                            spacing: 4
                            Text {
                                text: Tr.coNameTitle
                                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
                                color: Theme.tokens.colors.text02
                            }
                            AppTag {
                                objectName: "verifiedBadge"
                                visible: overview.verified
                                isOfficial: true
                                showLabel: false
                            }
                        }
                        InputField {
                            objectName: "overviewNameField"
                            width: parent.width - 32
                            name: "name"
                            hintText: Tr.coNameHint
                            validator: (v) => { const e = overview.nameError(String(v || "")); return e.length ? e : null }
                        }
                        Text {
                            objectName: "verifiedNote"
                            visible: overview.verified
                            width: parent.width - 32
                            wrapMode: Text.Wrap
                            text: Tr.coVerifiedNote
                            font { family: Theme.controls.fontFamily; pixelSize: 12 }
                            color: Theme.tokens.colors.text03
                        }
                        Rectangle {
                            objectName: "pendingName"
                            visible: overview.pendingName.length > 0
                            width: parent.width - 32
                            height: 40
                            radius: 8
                            color: "transparent"
                            border { width: 1; color: Theme.tokens.colors.border05 }
                            Text {
                                anchors { left: parent.left; leftMargin: 12; right: review.left; rightMargin: 8
                                          verticalCenter: parent.verticalCenter }
                                elide: Text.ElideRight
                                text: overview.pendingName
                                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                                color: Theme.tokens.colors.text02
                            }
                            Row {
                                id: review
                                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                                spacing: 4
                                KvlIcon { codePoint: 62170; size: 14; color: Theme.tokens.colors.orangePrimary }
                                Text {
                                    text: Tr.coUnderReview
                                    font { family: Theme.controls.fontFamily; pixelSize: 13 }
                                    color: Theme.tokens.colors.orangePrimary
                                }
                            }
                            MouseArea { anchors.fill: review; onClicked: Toast.warning(Tr.coUnderReviewToast) }
                        }
                    }
                    OverviewRow {
                        objectName: "iconRow"
                        title: Tr.coIcon
                        onTapped: overview.pickPicture(false)
                        Image {
                            visible: overview.pickedPicture.length > 0
                            width: 32; height: 32
                            fillMode: Image.PreserveAspectCrop
                            source: overview.pickedPicture.length > 0 ? "file://" + overview.pickedPicture : ""
                        }
                        CommunityIcon {
                            visible: overview.pickedPicture.length === 0
                            name: overview.name
                            icon: overview.icon
                            size: 32
                        }
                    }
                    OverviewRow {
                        objectName: "idRow"
                        title: Tr.coId
                        chevron: false
                        onTapped: overview.copyId()
                        Text {
                            text: overview.found ? overview.communityId : ""
                            font { family: Theme.controls.fontFamily; pixelSize: 14 }
                            color: Theme.tokens.colors.text03
                        }
                        KvlIcon { codePoint: 62048; size: 16; color: Theme.tokens.colors.icon02 }
                    }
                    OverviewRow {
                        objectName: "bannerRow"
                        title: Tr.coBanner
                        onTapped: overview.openBanner()
                        CommunityBanner {
                            width: 64
                            bannerImage: overview.bannerImage
                            flags: overview.flags
                        }
                    }
                    Column {
                        width: parent.width
                        padding: 16
                        spacing: 8
                        Text {
                            text: Tr.coIntroduction
                            font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
                            color: Theme.tokens.colors.text02
                        }
                        MultilineInputField {
                            objectName: "overviewDescriptionField"
                            width: parent.width - 32
                            name: "description"
                            hintText: Tr.coIntroduction
                            minLines: 4
                            maxLines: 4
                            maxLength: 1024
                        }
                    }
                }
                FormSection {
                    width: parent.width
                    title: Tr.coWelcomeSection
                    ListItemWithChevron {
                        objectName: "welcomeChannelRow"
                        title: Tr.coWelcomeChannel
                        trailingText: overview.channelName(String(form.formState.values.welcome_channel || ""))
                        tapHandler: function() {
                            const result = ChoiceSheets.showSingleChoiceSheet({ items: overview.welcomeChoices(),
                                title: Tr.coSelectChannel, useCheckIcon: true,
                                selected: form.formState.values.welcome_channel })
                            result.finished.connect(() => {
                                if (life.alive && result.hasValue)
                                    form.formState.setFieldValue("welcome_channel", String(result.value))
                            })
                        }
                    }
                    SwitchListItem {
                        objectName: "randomWelcomeSwitch"
                        name: "send_random_welcome_msg"
                        title: Tr.coRandomWelcome
                        maxLines: 2
                    }
                }
                FormSection {
                    width: parent.width
                    visible: overview.owner
                    ListItem {
                        objectName: "transferRow"
                        titleItem: Component { Text { text: Tr.coTransfer; font { family: Theme.controls.fontFamily; pixelSize: 16 }
                                                      color: Theme.tokens.colors.schemesError } }
                        tapHandler: () => overview.openTransfer()
                    }
                }
                FormSection {
                    width: parent.width
                    visible: overview.owner
                    ListItem {
                        objectName: "disbandRow"
                        titleItem: Component { Text { text: Tr.coDisband; font { family: Theme.controls.fontFamily; pixelSize: 16 }
                                                      color: Theme.tokens.colors.schemesError } }
                        tapHandler: () => page.disband()
                    }
                }
            }
        }
    }
}
