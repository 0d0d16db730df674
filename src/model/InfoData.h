#pragma once

#include "platform/JsonReader.h"

#include "model/FareRows.h"

#include <QJsonObject>
#include <QList>

// The five distance fare tables of one branch (or the base fares), each in the server's order.
struct InfoData {
    QList<Delivery> delivery;
    QList<Chauffeur> chauffeur;
    QList<ChauffeurTime> chauffeurTime;
    QList<DesignatedDriver> designated_driver;
    QList<CarrierDelivery> carrier_delivery;

    // Every table is required. Throws JsonReadError.
    static InfoData fromJson(const QJsonObject& o);
    static InfoData read(JsonReader::Nested& object);
};

// The envelope of the fare tables reply.
struct ResponseModel {
    bool success = false;
    InfoData infoData;

    // Throws JsonReadError.
    static ResponseModel fromJson(const QJsonObject& o);
    static ResponseModel read(JsonReader::Nested& object);
};
